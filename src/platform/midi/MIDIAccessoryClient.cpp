/*
 * Carries the hardware side's reports over to the main thread, where delegate_ is read and the
 * notifications are posted.
 */
#include "platform/midi/MIDIAccessoryClient.h"

#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"

MIDIAccessoryClient& MIDIAccessoryClient::sharedController()
{
    static MIDIAccessoryClient client;
    return client;
}

void MIDIAccessoryClient::start(MIDIAccessoryDelegate* delegate)
{
    delegate_ = delegate;
}

void MIDIAccessoryClient::shutdown()
{
    delegate_ = nullptr;
}

void MIDIAccessoryClient::hardwareAttached()
{
    setHardwareConnected(true);
}

void MIDIAccessoryClient::hardwareDetached()
{
    setHardwareConnected(false);
}

void MIDIAccessoryClient::hardwareReceived(const QByteArray& message)
{
    if (message.isEmpty())
        return;
    // The message is captured by value, as the task may run after the caller's reference has
    // ended.
    MainThread::perform(
        [this, message] {
            // Checked when the task runs, so a message still queued at shutdown() is dropped.
            if (delegate_)
                delegate_->midiInput(message);
        },
        false);
}

void MIDIAccessoryClient::setHardwareConnected(bool connected)
{
    // Swapping and comparing in one atomic step means a repeated report posts nothing, even from
    // two threads at once.
    if (hardwareConnected_.exchange(connected) == connected)
        return;
    MainThread::perform(
        [connected] {
            NotificationCenter::defaultCenter().post(connected ? didConnectNotification : didDisconnectNotification);
        },
        false);
}
