/*
 * Builds two fixed rows, one for each learnable control, and fills them with what the selected
 * stack has learned. The text comes from a shared map, looked up first by stack index and then by
 * control key. A Learn tap posts a request and changes no text itself; a reload notification,
 * observed from viewWillAppear until viewWillDisappear, refreshes the rows. Stack index, map and
 * availability test belong before the view is shown, since their setters do not reload.
 */
#include "cues/MIDIStackPlayOptionsTableViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/midi/MIDIAccessoryClient.h"
#include "platform/midi/QNMIDIManager.h"
#include "platform/uikit/Button.h"
#include "remote/MIDILearnPopups.h"
#include "remote/MIDILearnRequest.h"
#include "remote/MIDIMessageText.h"
#include "remote/RemoteNotifications.h"
#include "show/NotificationNames.h"
#include "widgets/InputMapLearnableCell.h"

namespace {
// Labels and keys are parallel arrays indexed by row, so both need kRowCount entries in the same
// order.
const QString kRowLabels[] = {QStringLiteral("Activate Stack"), QStringLiteral("Playback Fader")};
const QString kRowKeys[] = {MIDIControlKey::kActivate, MIDIControlKey::kPlayFader};
constexpr int kWidth = 300;
} // namespace

MIDIStackPlayOptionsTableViewController::MIDIStackPlayOptionsTableViewController(QObject* parent)
    : ViewController(parent)
{
    setTitle(QStringLiteral("Stack MIDI Controls"));
    setContentSizeForViewInPopover(QSize(kWidth, kRowCount * kRowHeight));
}

MIDIStackPlayOptionsTableViewController::~MIDIStackPlayOptionsTableViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void MIDIStackPlayOptionsTableViewController::loadView()
{
    auto* root = new View(QRect(0, 0, kWidth, kRowCount * kRowHeight));
    root->setBackgroundColor(Qt::white);
    setView(root);
    for (int row = 0; row < kRowCount; ++row) {
        auto* cell = new InputMapLearnableCell(root);
        cell->setFrame(QRect(0, row * kRowHeight, kWidth, kRowHeight));
        connect(cell->learnButton(), &Control::touchUpInside, this, [this, row] { learnMIDIcommand(row); });
        cells_[size_t(row)] = cell;
    }
    reloadMIDIData();
}

// Null for a row outside 0 to 1, and also for a cell deleted since, as QPointer clears itself.
InputMapLearnableCell* MIDIStackPlayOptionsTableViewController::cellForRow(int row) const
{
    return row >= 0 && row < kRowCount ? cells_[size_t(row)].data() : nullptr;
}

// Each row shows what the selected stack has learned for its control, or "Learn".
void MIDIStackPlayOptionsTableViewController::reloadMIDIData()
{
    view();
    // A test set from outside replaces the device check altogether; without one, an online MIDI
    // source or a connected accessory is enough.
    const bool available = midiAvailable_ ? midiAvailable_()
                                          : !QNMIDIManager::sharedInstance().realSourcesOnlineOrInUse().empty()
            || MIDIAccessoryClient::sharedController().isHardwareConnected();
    const MIDIMessageMap* learned = nullptr;
    if (midiProjectMapPlayFaders_) {
        // The outer key is the index as decimal text: stack 3 is found under "3". A missing stack
        // or control leaves the row's text empty.
        const auto found = midiProjectMapPlayFaders_->find(QString::number(selectedStackIndex_));
        if (found != midiProjectMapPlayFaders_->end())
            learned = &found->second;
    }
    for (int row = 0; row < kRowCount; ++row) {
        QString text;
        if (learned) {
            const auto entry = learned->find(kRowKeys[row]);
            if (entry != learned->end())
                text = MIDIMessageText::savedDescription(entry->second, false);
        }
        if (InputMapLearnableCell* cell = cells_[size_t(row)])
            cell->fill(kRowLabels[row], text, available);
    }
}

void MIDIStackPlayOptionsTableViewController::learnMIDIcommand(int row)
{
    selectedCommandIndex_ = row;
    NotificationCenter::defaultCenter().post(NotificationName::StackPlaybackMIDILearnDidEnable,
        MIDILearnRequest{.control = view(), .selectedStackIndex = selectedStackIndex_, .selectedCommandIndex = row});
}

void MIDIStackPlayOptionsTableViewController::viewWillAppear(bool)
{
    NotificationCenter::defaultCenter().addObserver(
        MIDILearnPopups::kReloadStackTableNotification, nullptr, [this] { reloadMIDIData(); }, this);
    reloadMIDIData();
}

void MIDIStackPlayOptionsTableViewController::viewWillDisappear(bool)
{
    NotificationCenter::defaultCenter().removeObserver(this);
}
