#include "core/ShowClipboard.h"

#include "show/NotificationNames.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "show/ShowDataClasses.h"
#include "core/screens/CuePagesScreen.h"
#include "core/screens/MainWindowScreen.h"
#include "core/screens/MixerScreen.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace {
const QString kCopyKey = QStringLiteral("copy");
using TrackTable = MainWindowScreen::TrackTable;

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
template <class T>
std::shared_ptr<T> unarchived(const QByteArray& data)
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

ShowClipboard::ShowClipboard(OstrellaAppDelegate& controller)
    : controller_(controller)
    , show_(controller.show())
{
}

void ShowClipboard::setPasteboard(Pasteboard* pasteboard)
{
    pasteboard_ = pasteboard ? pasteboard : &ownPasteboard_;
}

bool ShowClipboard::writeItem(Pasteboard& pasteboard, const std::shared_ptr<Archivable>& item)
{
    const auto type = typeOfItem(item);
    if (!type)
        return false;
    const QByteArray archive = KeyedArchiver::archivedData(item);
    if (archive.isEmpty())
        return false;
    pasteboard.setData(*type, archive);
    return true;
}

QString ShowClipboard::pastedName(const std::optional<QString>& name)
{
    return QStringLiteral("%1 %2").arg(name.value_or(QString()), LocalizedStrings::localizedString(kCopyKey));
}

void ShowClipboard::takeSelectedItemFromControlView()
{
    if (MainWindowScreen* mainWindow = show_.screens.mainWindow)
        show_.currentSelectedItemForEdit = mainWindow->currentSelectedItemForEdit();
}

void ShowClipboard::copy()
{
    takeSelectedItemFromControlView();
    if (show_.currentSelectedItemForEdit)
        writeItem(*pasteboard_, show_.currentSelectedItemForEdit);
}

void ShowClipboard::cut(Sender sender)
{
    takeSelectedItemFromControlView();
    const TrackItem item = show_.currentSelectedItemForEdit;
    if (auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item))
        cutTrack(track, sender);
    else if (auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item))
        cutGroup(group);
    else if (auto cue = std::dynamic_pointer_cast<QTXOstrellaCue>(item))
        cutCue(cue);
    controller_.output().jumpToLastSelectedEditableCue();
}

void ShowClipboard::cutTrack(const TrackPtr& track, Sender sender)
{
    if (sender == Sender::ControlsMasterView)
        show_.contentSync().removeItemFromMixerView(track);
    postShowChanged();
}

void ShowClipboard::cutGroup(const GroupPtr& group)
{
    auto& items = show_.trackItems;
    const auto entry = std::find(items.begin(), items.end(), group);
    if (!show_.currentSelectedGroup && entry != items.end()) {
        const TrackList members = *group->tracks();
        for (auto member = members.rbegin(); member != members.rend(); ++member)
            show_.contentSync().deleteAndShiftMixerContentLeft(*member);
        const int row = int(entry - items.begin());
        items.erase(entry);
        if (show_.screens.mixer)
            show_.screens.mixer->setItems(items);
        if (show_.screens.mainWindow)
            show_.screens.mainWindow->deleteTrackTableRow(TrackTable::TracksAndGroups, row);
    }
    postShowChanged();
}

void ShowClipboard::cutCue(const CuePtr& cue)
{
    if (cue == show_.lastSelectedEditableCue) {
        if (show_.selectedCue == show_.lastSelectedEditableCue)
            clearSelectedCue();
        show_.lastSelectedEditableCue = nullptr;
        if (show_.screens.mixer)
            show_.screens.mixer->setShowsLockedView(false);
        if (show_.screens.cuePages)
            show_.screens.cuePages->setLastSelectedEditableCue(nullptr);
    } else if (cue == show_.selectedCue) {
        clearSelectedCue();
    }
    controller_.removeItemFromCueSceneMasterView(cue);
    updateEmptyShowControls();
    if (controller_.state().inCoverFlowMode)
        controller_.resetCoverFlow();
}

void ShowClipboard::clearSelectedCue()
{
    show_.selectedCue = nullptr;
    if (show_.screens.cuePages)
        show_.screens.cuePages->setSelectedCue(nullptr);
}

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
    MainWindowScreen* mainWindow = show_.screens.mainWindow;
    if (const GroupPtr group = show_.currentSelectedGroup) {
        if (mainWindow)
            mainWindow->reloadTrackTables();
        group->tracks()->push_back(track);
        show_.contentSync().addAndShiftMixerContentRight(track);
        if (mainWindow)
            mainWindow->insertTrackTableRow(TrackTable::GroupTracks, int(group->tracks()->size()) - 1);
        if (show_.screens.mixer)
            show_.screens.mixer->addItemForGroup(track, group, true);
    } else {
        appendTrackItem(track);
        show_.contentSync().addMixerContentForTrack(track);
        if (show_.screens.mixer)
            show_.screens.mixer->addItem(track, true);
    }
    controller_.output().jumpToLastSelectedEditableCue();
}

void ShowClipboard::pasteGroup(const QByteArray& data)
{
    const GroupPtr group = unarchived<QTXOstrellaTrackGroup>(data);
    if (!group || show_.currentSelectedGroup)
        return;
    group->setName(pastedName(group->name()));
    appendTrackItem(group);
    for (const TrackPtr& track : TrackList(*group->tracks()))
        show_.contentSync().addMixerContentForTrack(track);
    if (MixerScreen* mixer = show_.screens.mixer) {
        mixer->addItem(nullptr, false);
        mixer->reloadTracksFromVisibleRangeForced(true);
        mixer->regenerateLabels();
    }
    controller_.output().jumpToLastSelectedEditableCue();
    updateEmptyShowControls();
}

void ShowClipboard::appendTrackItem(const TrackItem& item)
{
    MainWindowScreen* mainWindow = show_.screens.mainWindow;
    if (mainWindow)
        mainWindow->reloadTrackTables();
    show_.trackItems.push_back(item);
    if (mainWindow)
        mainWindow->insertTrackTableRow(TrackTable::TracksAndGroups, int(show_.trackItems.size()) - 1);
}

void ShowClipboard::pasteCue(const QByteArray& data)
{
    const CuePtr cue = unarchived<QTXOstrellaCue>(data);
    if (!cue)
        return;
    cue->setName(pastedName(cue->name()));
    cue->setIsActive(true);
    appendCue(cue);
    updateCuePageCount();
    controller_.loadCue(cue, false);
}

bool ShowClipboard::canPerformAction(Action action) const
{
    const bool groupShown = show_.currentSelectedGroup != nullptr;
    const int outputType = controller_.engine().state().outputType;
    if (action == Action::Paste) {
        if (outputType == OutputState::kFromTracks)
            return pasteboard_->containsType(PasteboardType::Track)
                || (!groupShown && pasteboard_->containsType(PasteboardType::TrackGroup));
        return outputType == OutputState::kFromActiveCue && pasteboard_->containsType(PasteboardType::Cue);
    }
    if (groupShown && outputType == OutputState::kFromTracks)
        return action == Action::Copy;
    return show_.currentSelectedItemForEdit != nullptr;
}

void ShowClipboard::addNewCuesFromPastedStack(const StackPtr& stack)
{
    if (!stack)
        return;
    for (const auto& item : StackItemList(*stack->cues())) {
        const CuePtr cue = item ? item->cue() : nullptr;
        if (cue && appendCue(cue))
            cue->setName(pastedName(cue->name()));
    }
    updateCuePageCount();
}

void ShowClipboard::addNewCueFromPastedCue(const std::shared_ptr<QTXOstrellaCueStackItem>& item)
{
    if (item && item->cue())
        appendCue(item->cue());
    updateCuePageCount();
}

bool ShowClipboard::appendCue(const CuePtr& cue)
{
    auto& cues = show_.cueScenes;
    if (std::find(cues.begin(), cues.end(), cue) != cues.end())
        return false;
    cues.push_back(cue);
    if (show_.screens.cuePages)
        show_.screens.cuePages->addItem(cue);
    return true;
}

void ShowClipboard::updateCuePageCount()
{
    if (show_.screens.cuePages && show_.screens.mainWindow)
        show_.screens.mainWindow->setCuePageControlNumberOfPages(show_.screens.cuePages->numberOfTotalPages());
}

void ShowClipboard::updateEmptyShowControls()
{
    show_.updateEmptyShowControls(!show_.cueScenes.empty() || !show_.trackItems.empty());
}
