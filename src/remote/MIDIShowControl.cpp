/*
 * Receives System messages, picks out the Show Control commands meant for this console and acts on
 * them. A message is parsed, then checked for address, known command and output mode; only then is
 * it performed, if the setting allows, and described on the status label. Cue moves change the
 * selection in the engine's shared state and let the stack control run the transition, while
 * starting, stopping and resetting playback go out as notifications. Running playback or an
 * unfinished transition is dealt with before the selection changes.
 */
#include "remote/MIDIShowControl.h"

#include "engine/OutputEngine.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "remote/MIDISettingsKeys.h"
#include "remote/RemoteControlOwner.h"
#include "remote/RemoteStackControl.h"
#include "screens/StatusScreen.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"

using Command = MIDIShowControlMessage::Command;

MIDIShowControl::MIDIShowControl(ShowData& show, OutputEngine& engine, RemoteControlOwner& owner,
    RemoteStackControl& stacks, StatusHandler showStatus, const RemoteScreens& screens)
    : show_(show)
    , engine_(engine)
    , owner_(owner)
    , stacks_(stacks)
    , showStatus_(std::move(showStatus))
    , status_(screens.status)
{
}

void MIDIShowControl::read(const QByteArray& message)
{
    const auto command = MIDIShowControlMessage::parse(message);
    // Other System messages leave the status label as it is.
    if (!command)
        return;
    const UserDefaults& settings = UserDefaults::standard();
    const QString text = command->statusText();
    // An empty text marks a command number outside the known range. Such a command, one for
    // another device, or a stack command outside stacks mode clears the label and does nothing
    // else.
    if (!command->isAddressedTo(settings.integerForKey(MIDISettingsKey::MSCDeviceID)) || text.isEmpty()
        || (playsStacks(*command) && !stacks_.isStacksMode())) {
        showStatus_(QString());
        return;
    }
    const bool enabled = settings.boolForKey(MIDISettingsKey::MIDIMSCInputEnabled);
    if (enabled)
        perform(*command);
    // With input switched off, commands are still shown although not performed; FIRE is the
    // exception and leaves the label untouched.
    if (enabled || !command->isCommand(Command::Fire))
        showStatus_(text);
}

bool MIDIShowControl::playsStacks(const MIDIShowControlMessage& command)
{
    for (const Command stackCommand : {Command::Go, Command::Stop, Command::Resume, Command::TimedGo, Command::Load,
             Command::Reset, Command::GoOff}) {
        if (command.isCommand(stackCommand))
            return true;
    }
    return false;
}

void MIDIShowControl::perform(const MIDIShowControlMessage& command)
{
    switch (Command(command.command())) {
    case Command::Go:
        go(command, false);
        break;
    case Command::TimedGo:
        go(command, true);
        break;
    case Command::Stop:
        stop();
        break;
    case Command::Resume:
        resume();
        break;
    case Command::Load:
        load(command);
        break;
    // SET passes the checks and is shown on the label, but changes nothing.
    case Command::Set:
        break;
    case Command::Fire:
        // Without fields, the byte read as the macro number is the end-of-exclusive byte or lies
        // past the message, so there is no number to act on.
        if (!command.fields().isEmpty())
            owner_.doMIDIaction(command.macroNumber());
        break;
    case Command::AllOff:
        switchOutput(false);
        break;
    case Command::Restore:
        switchOutput(true);
        break;
    case Command::Reset:
        reset();
        break;
    case Command::GoOff:
        goOff();
        break;
    }
}

void MIDIShowControl::go(const MIDIShowControlMessage& command, bool timed)
{
    // A GO that names no cue continues playback like RESUME, and the timed form then ignores its
    // time.
    if (command.fields().isEmpty()) {
        resume();
        return;
    }
    const auto target = command.target();
    // Checked before playback is touched, so a GO with one field or an unknown stack leaves a
    // running stack playing.
    if (!target || !targetsAStack(*target))
        return;
    if (stacks_.isPlaying())
        stacks_.haltPlayback(true);
    else
        stacks_.settleTransition();
    // A GO to the cue already selected ends here: playback has been halted or the transition
    // settled, but no new transition starts.
    if (!select(*target))
        return;
    // A timed GO starts its transition whatever the setting says; a plain GO does so only if
    // output follows cue changes.
    if (timed)
        stacks_.startTransitionToSelectedCue(command.timedGoLength());
    else if (UserDefaults::standard().boolForKey(SettingsKey::OutputOnStackCueChange))
        stacks_.startTransitionToSelectedCue();
}

void MIDIShowControl::load(const MIDIShowControlMessage& command)
{
    const auto target = command.target();
    if (!target || !targetsAStack(*target))
        return;
    stacks_.settleTransition();
    // The result is ignored because LOAD only moves the selection and starts no transition.
    select(*target);
}

void MIDIShowControl::resume()
{
    if (stacks_.isPlaying())
        return;
    // Playback that starts shows the playing state.
    NotificationCenter::defaultCenter().post(NotificationName::StartCueStackPlayback);
}

void MIDIShowControl::stop()
{
    // A GO stops where it stands, and the next fades on from there.
    if (!stacks_.isPlaying()) {
        stacks_.settleTransition();
        return;
    }
    // Stopping shows the stopped state.
    NotificationCenter::defaultCenter().post(NotificationName::StopCueStackPlayback);
}

void MIDIShowControl::reset()
{
    if (stacks_.isPlaying())
        stacks_.haltPlayback(true);
    NotificationCenter::defaultCenter().post(NotificationName::ResetAllCueStacksPlayback);
}

void MIDIShowControl::goOff()
{
    if (stacks_.isPlaying())
        stacks_.haltPlayback(true);
    stacks_.settleTransition();
    // The selected index is read after playback and transition have been settled. If no item is
    // shown at that index, nothing fades.
    if (const auto item = stacks_.shownItemAt(engine_.state().selectedCueIndex))
        engine_.fadeOutCueTransitionForCueItem(*item);
}

void MIDIShowControl::switchOutput(bool enabled)
{
    // The action is called only when the output differs from the wanted state, so a repeated
    // ALL_OFF does not call it again. The status screen is refreshed either way.
    if (engine_.state().outputEnabled != enabled)
        owner_.blackoutAction();
    status_->update();
}

bool MIDIShowControl::select(const MIDIShowControlMessage::Target& target)
{
    OutputState& state = engine_.state();
    bool changed = false;
    if (target.stackIndex != state.selectedStackIndex) {
        state.selectedStackIndex = target.stackIndex;
        changed = true;
    }
    // The stack index has already been updated here, so the cue is resolved within the target
    // stack and not the one left behind.
    const int cue = stacks_.itemToGo(state.selectedStackIndex, target.cueIndex);
    if (cue != state.selectedCueIndex) {
        state.selectedCueIndex = cue;
        changed = true;
    }
    // Published once, after both indexes are in place, so listeners do not meet a new stack paired
    // with the old cue.
    if (changed)
        stacks_.publishStackSelection();
    return changed;
}

bool MIDIShowControl::targetsAStack(const MIDIShowControlMessage::Target& target) const
{
    // Only the upper bound needs a test because target() does not yield negative indexes. With no
    // stacks, every target is refused.
    return target.stackIndex < int(show_.playbackStacks.size());
}
