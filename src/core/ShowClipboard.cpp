/*
 * Moves tracks, groups and cues between the show and a pasteboard as keyed archives, keeping the
 * show's lists, the current selection and the screens in step. Copying and cutting start from the
 * control view's selected item, which is stored in the shared selection first. Pasting goes by the
 * pasteboard type: the archive is turned back into a new object, renamed, appended to the show's
 * list and then shown. Cues arriving with pasted stacks join through the same append step, which
 * refuses duplicates.
 */
#include "core/ShowClipboard.h"

#include "core/CoverFlowCommands.h"
#include "core/CueCommands.h"
#include "core/OutputController.h"
#include "core/ShowSelection.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "screens/CuePagesScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"
#include "show/ShowDataClasses.h"
#include "show/TrackTree.h"

#include <algorithm>

namespace {
const QString kCopyKey = QStringLiteral("copy");
using TrackTable = MainWindowScreen::TrackTable;

// Finds the pasteboard type by trying a cast to each kind in turn. A null item fails every cast
// and so gives no type.
std::optional<QString> typeOfItem(const std::shared_ptr<Archivable>& item)
{
    if (std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item))
        return PasteboardType::Track;
    if (std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item))
        return PasteboardType::TrackGroup;
    if (std::dynamic_pointer_cast<QTXOstrellaCue>(item))
        return PasteboardType::Cue;
    if (std::dynamic_pointer_cast<QTXOstrellaCueStack>(item))
        return PasteboardType::CueStack;
    if (std::dynamic_pointer_cast<QTXOstrellaCueStackItem>(item))
        return PasteboardType::CueStackItem;
    return std::nullopt;
}

// The pasted item when the data is the keyed archive of a T, else null.
template <class T> std::shared_ptr<T> unarchived(const QByteArray& data)
{
    return KeyedUnarchiver::unarchiveObject<T>(data, ShowDataClasses::showClasses());
}

void postShowChanged()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::MarkCueDataDirty);
    center.post(NotificationName::OutputDataDidChange);
}
} // namespace

ShowClipboard::ShowClipboard(ShowClipboardOwner& owner, ShowData& show, ShowSelection& selection,
    const OutputEngine& engine, Commands commands, Screens screens)
    : owner_(owner)
    , show_(show)
    , selection_(selection)
    , engine_(engine)
    , output_(commands.output)
    , cueCommands_(commands.cues)
    , coverFlow_(commands.coverFlow)
    , mixer_(screens.mixer)
    , cuePages_(screens.cuePages)
    , mainWindow_(screens.mainWindow)
{
}

void ShowClipboard::setPasteboard(Pasteboard* pasteboard)
{
    // The pasteboard is not owned: a passed one must outlive its use here, and null goes back to
    // the built-in one.
    pasteboard_ = pasteboard ? pasteboard : &ownPasteboard_;
}

bool ShowClipboard::writeItem(Pasteboard& pasteboard, const std::shared_ptr<Archivable>& item)
{
    const auto type = typeOfItem(item);
    if (!type)
        return false;
    // Archiving comes before the pasteboard is touched, so a failure leaves its earlier contents
    // in place.
    const QByteArray archive = KeyedArchiver::archivedData(item);
    if (archive.isEmpty())
        return false;
    pasteboard.setData(*type, archive);
    return true;
}

QString ShowClipboard::pastedName(const std::optional<QString>& name)
{
    // Both arguments are filled in one pass, so a name that itself contains "%2" stays intact.
    // With the text "copy", "Wash" becomes "Wash copy"; a missing name counts as empty and leaves
    // the leading space.
    return QStringLiteral("%1 %2").arg(name.value_or(QString()), LocalizedStrings::localizedString(kCopyKey));
}

void ShowClipboard::takeSelectedItemFromControlView()
{
    selection_.currentSelectedItemForEdit = mainWindow_->currentSelectedItemForEdit();
}

void ShowClipboard::copy()
{
    takeSelectedItemFromControlView();
    if (selection_.currentSelectedItemForEdit)
        writeItem(*pasteboard_, selection_.currentSelectedItemForEdit);
}

// Removes the selected item by its kind and writes nothing to the pasteboard itself. Stacks and
// stack items match no branch, so for them only the jump at the end runs.
void ShowClipboard::cut(Sender sender)
{
    takeSelectedItemFromControlView();
    // This copy of the pointer keeps the item alive while the branches below clear or change the
    // selection.
    const TrackItem item = selection_.currentSelectedItemForEdit;
    if (auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item))
        cutTrack(track, sender);
    else if (auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item))
        cutGroup(group);
    else if (auto cue = std::dynamic_pointer_cast<QTXOstrellaCue>(item))
        cutCue(cue);
    output_.jumpToLastSelectedEditableCue();
}

void ShowClipboard::cutTrack(const TrackPtr& track, Sender sender)
{
    if (sender == Sender::ControlsMasterView)
        owner_.removeItemFromMixerView(track);
    postShowChanged();
}

void ShowClipboard::cutGroup(const GroupPtr& group)
{
    auto& items = show_.trackItems;
    const auto entry = std::find(items.begin(), items.end(), group);
    // A group is removed only while no group is selected and it is in the top-level list;
    // otherwise only the notifications go out.
    if (!selection_.currentSelectedGroup && entry != items.end()) {
        const TrackList members = TrackTree::tracksOf(group);
        // Members go last to first, so closing the gap after one does not move those still
        // waiting.
        for (auto member = members.rbegin(); member != members.rend(); ++member)
            show_.contentSync().deleteAndShiftMixerContentLeft(*member);
        // The row must be taken before the erase, which invalidates the iterator. A group at index
        // 3 gives row 3, deleted from the table once the list is already shorter.
        const int row = int(entry - items.begin());
        items.erase(entry);
        mixer_->setItems(items);
        mainWindow_->deleteTrackTableRow(TrackTable::TracksAndGroups, row);
    }
    postShowChanged();
}

void ShowClipboard::cutCue(const CuePtr& cue)
{
    if (cue == show_.lastSelectedEditableCue) {
        // This comparison needs the old lastSelectedEditableCue, so it must run before that is set
        // to null. Otherwise a cue that is both selected and last edited would stay selected after
        // its removal.
        if (selection_.selectedCue == show_.lastSelectedEditableCue)
            clearSelectedCue();
        show_.lastSelectedEditableCue = nullptr;
        mixer_->setShowsLockedView(false);
        cuePages_->setLastSelectedEditableCue(nullptr);
    } else if (cue == selection_.selectedCue) {
        clearSelectedCue();
    }
    cueCommands_.removeItemFromCueSceneMasterView(cue);
    updateEmptyShowControls();
    // Only the external display's cover flow is rebuilt; it checks that itself.
    coverFlow_.resetCoverFlow();
}

void ShowClipboard::clearSelectedCue()
{
    selection_.selectedCue = nullptr;
    cuePages_->setSelectedCue(nullptr);
}

// The first type present decides, even if its data then turns out to be unreadable: there is no
// falling back to the next type. The notification is posted whether or not anything was pasted.
void ShowClipboard::paste()
{
    if (const auto data = pasteboard_->data(PasteboardType::Track))
        pasteTrack(*data);
    else if (const auto data = pasteboard_->data(PasteboardType::TrackGroup))
        pasteGroup(*data);
    else if (const auto data = pasteboard_->data(PasteboardType::Cue))
        pasteCue(*data);
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}

void ShowClipboard::pasteTrack(const QByteArray& data)
{
    const TrackPtr track = unarchived<QTXOstrellaOutTrack>(data);
    if (!track)
        return;
    track->setName(pastedName(track->name()));
    if (const GroupPtr group = selection_.currentSelectedGroup) {
        // The tables are reloaded before the track joins the group, so the single row inserted
        // below accounts for the append. With four tracks after the push, the new row is 3.
        mainWindow_->reloadTrackTables();
        group->tracks()->push_back(track);
        // A group can have other tracks after it, so their mixer content has to shift right; a
        // track appended to the top-level list comes last and needs no shift.
        show_.contentSync().addAndShiftMixerContentRight(track);
        mainWindow_->insertTrackTableRow(TrackTable::GroupTracks, int(group->tracks()->size()) - 1);
        mixer_->addItemForGroup(track, group, true);
    } else {
        appendTrackItem(track);
        show_.contentSync().addMixerContentForTrack(track);
        mixer_->addItem(track, true);
    }
    output_.jumpToLastSelectedEditableCue();
}

void ShowClipboard::pasteGroup(const QByteArray& data)
{
    const GroupPtr group = unarchived<QTXOstrellaTrackGroup>(data);
    // Groups do not nest: with a group selected the paste is dropped, matching what
    // canPerformAction offers.
    if (!group || selection_.currentSelectedGroup)
        return;
    group->setName(pastedName(group->name()));
    appendTrackItem(group);
    for (const TrackPtr& track : TrackTree::tracksOf(group))
        show_.contentSync().addMixerContentForTrack(track);
    mixer_->addItem(nullptr, false);
    mixer_->reloadTracksFromVisibleRangeForced(true);
    mixer_->regenerateLabels();
    output_.jumpToLastSelectedEditableCue();
    updateEmptyShowControls();
}

void ShowClipboard::appendTrackItem(const TrackItem& item)
{
    mainWindow_->reloadTrackTables();
    show_.trackItems.push_back(item);
    mainWindow_->insertTrackTableRow(TrackTable::TracksAndGroups, int(show_.trackItems.size()) - 1);
}

void ShowClipboard::pasteCue(const QByteArray& data)
{
    const CuePtr cue = unarchived<QTXOstrellaCue>(data);
    if (!cue)
        return;
    // Name and active state are set before the cue is appended, so the cue page receives it in its
    // final state.
    cue->setName(pastedName(cue->name()));
    cue->setIsActive(true);
    appendCue(cue);
    updateCuePageCount();
    output_.loadCue(cue, false);
}

bool ShowClipboard::canPerformAction(Action action) const
{
    return canPerformAction(action, engine_.state().outputType);
}

// For tracks with a group shown, Copy is offered, Cut is not, and Paste needs a track on the
// pasteboard. A target that is neither tracks nor the active cue never offers Paste. Cut and Copy
// otherwise depend on the selection as last stored, which is not refreshed here.
bool ShowClipboard::canPerformAction(Action action, int target) const
{
    const bool groupShown = selection_.currentSelectedGroup != nullptr;
    if (action == Action::Paste) {
        if (target == OutputState::kFromTracks)
            return pasteboard_->containsType(PasteboardType::Track)
                || (!groupShown && pasteboard_->containsType(PasteboardType::TrackGroup));
        return target == OutputState::kFromActiveCue && pasteboard_->containsType(PasteboardType::Cue);
    }
    if (groupShown && target == OutputState::kFromTracks)
        return action == Action::Copy;
    return selection_.currentSelectedItemForEdit != nullptr;
}

void ShowClipboard::addNewCuesFromPastedStack(const StackPtr& stack)
{
    if (!stack)
        return;
    // Loops over a copy of the item list, so changes to the stack meanwhile cannot disturb it. A
    // cue used by two items is appended and renamed at the first; the second append returns false,
    // so "copy" is added just once.
    for (const auto& item : StackItemList(*stack->cues())) {
        const CuePtr cue = item ? item->cue() : nullptr;
        if (cue && appendCue(cue))
            cue->setName(pastedName(cue->name()));
    }
    updateCuePageCount();
}

// Unlike cues from a whole stack, this cue keeps its name.
void ShowClipboard::addNewCueFromPastedCue(const std::shared_ptr<QTXOstrellaCueStackItem>& item)
{
    if (item && item->cue())
        appendCue(item->cue());
    updateCuePageCount();
}

bool ShowClipboard::appendCue(const CuePtr& cue)
{
    auto& cues = show_.cueScenes;
    // Compares pointers, not contents: a cue freshly read from an archive is a new object and
    // counts as new even beside its original.
    if (std::find(cues.begin(), cues.end(), cue) != cues.end())
        return false;
    cues.push_back(cue);
    cuePages_->addItem(cue);
    return true;
}

void ShowClipboard::updateCuePageCount()
{
    // The count comes from the cue pages, so call this after they have received the new cue.
    mainWindow_->setCuePageControlNumberOfPages(cuePages_->numberOfTotalPages());
}

void ShowClipboard::updateEmptyShowControls()
{
    // One remaining cue or one top-level track or group is enough to count as content.
    show_.views().showContentChanged(!show_.cueScenes.empty() || !show_.trackItems.empty());
}
