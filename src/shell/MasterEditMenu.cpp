/*
 * Turns long-press notifications into an edit menu and carries out what is picked from it. A
 * request records its context in the shared controller, as the paste area and the held item, and
 * sets or clears the column items; showMenu then builds the entries from that context. A picked
 * entry comes back through perform, which reads the held item from the controller again. So the
 * context must be set before showMenu runs and must still stand when an entry is picked.
 */
#include "shell/MasterEditMenu.h"

#include "core/Pasteboard.h"
#include "core/ShowClipboard.h"
#include "core/ShowSelection.h"
#include "core/TrackEditCommands.h"
#include "cues/CueSceneDetailView.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerNotificationNames.h"
#include "mixer/OutputGroupItemTableCell.h"
#include "mixer/OutputItemTableCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/EditMenuView.h"
#include "platform/uikit/Label.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "shell/PasteableView.h"
#include "show/NotificationNames.h"
#include "widgets/CueNameButton.h"
#include "widgets/QTXScrollView.h"

const QString MasterEditMenu::kBlackoutTitle = QStringLiteral("BO");
const QString MasterEditMenu::kBlackoutOnTitle = QStringLiteral("\u2666 BO");
const QString MasterEditMenu::kSoloTitle = QStringLiteral("SO");
const QString MasterEditMenu::kSoloOnTitle = QStringLiteral("\u2666 SO");
const QString MasterEditMenu::kEditTitle = QStringLiteral("Edit...");

namespace {
TrackPtr asTrack(const TrackItem& item)
{
    return std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item);
}
} // namespace

MasterEditMenu::MasterEditMenu(MasterControlViewController& controls, ShowClipboard& clipboard,
    TrackEditCommands& trackEdits, ShowSelection& selection, EditMenuView& view)
    : controls_(controls)
    , clipboard_(clipboard)
    , trackEdits_(trackEdits)
    , selection_(selection)
    , view_(view)
{
    observe();
}

MasterEditMenu::~MasterEditMenu()
{
    // The observers capture this, so they must be gone before the object is; all were added with
    // this as their owner.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void MasterEditMenu::observe()
{
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(
        QTXScrollView::launchMenuFromScrollViewNotification, nullptr,
        [this](const QVariantList& point) { launchFromTracksScrollView(point); }, this);
    center.addObserver(
        QTXScrollView::launchMenuFromCuesMasterViewNotification, nullptr,
        [this](const QVariantList& point) { launchFromCuesMasterView(point); }, this);
    center.addObserver(
        CueNameButton::launchMenuForCueSceneNotification, nullptr,
        [this](CueNameButton* button) { launchForCueScene(button); }, this);
    center.addObserver(
        PasteableView::kLaunchMenuFromControlsSectionNotification, nullptr,
        [this](const QVariantList& point) { launchFromTracksScrollView(point); }, this);
    center.addObserver(
        MixerNotificationName::LaunchMenuControllerFromMixerView, nullptr,
        [this](QObject* nameLabel) { launchFromMixerView(nameLabel); }, this);
    center.addObserver(
        kLaunchMenuFromCuesViewNotification, nullptr, [this](const QVariantList& point) { launchFromCuesView(point); },
        this);
    for (const Topic<QObject*> rowRequest : {OutputItemTableCell::kLaunchMenu, OutputGroupItemTableCell::kLaunchMenu})
        center.addObserver(
            rowRequest, nullptr, [this](QObject* cell) { launchFromTableView(cell); }, this);
}

// ---- Opening ---------------------------------------------------------------------------------

void MasterEditMenu::showAt(const QVariantList& point, const QWidget* anchor)
{
    // A short list or a missing anchor opens no menu, though the paste area and the cleared item
    // set by the caller remain.
    if (point.size() < 2 || !anchor)
        return;
    const int x = int(point[0].toFloat());
    const int y = int(point[1].toFloat());
    // Only x is shifted by half the square: a hold at (100, 60) gives a target at (80, 60), so its
    // top edge lies on the held point.
    showMenu(QRect(x - kAnchorSize / 2, y, kAnchorSize, kAnchorSize), anchor);
}

void MasterEditMenu::launchFromTracksScrollView(const QVariantList& point)
{
    controls_.setPasteType(TracksArea);
    // A hold on the bare area has no item; clearing the last one keeps a later copy or cut from
    // acting on it.
    controls_.setCurrentSelectedItemForEdit(nullptr);
    customItems_.clear();
    showAt(point, controls_.masterControlView()->centerView());
}

void MasterEditMenu::launchFromCuesMasterView(const QVariantList& point)
{
    controls_.setPasteType(CueArea);
    controls_.setCurrentSelectedItemForEdit(nullptr);
    customItems_.clear();
    showAt(point, controls_.masterControlView()->bottomView());
}

void MasterEditMenu::launchForCueScene(QObject* nameButton)
{
    auto* button = qobject_cast<CueNameButton*>(nameButton);
    // The cue is read from the button's direct parent, so a button placed elsewhere is ignored and
    // the earlier context stays untouched.
    auto* cell = button ? qobject_cast<CueSceneDetailView*>(button->parentWidget()) : nullptr;
    if (!cell)
        return;
    controls_.setPasteType(CueArea);
    button->setHighlighted(false);
    controls_.setCurrentSelectedItemForEdit(cell->representedItem());
    customItems_.clear();
    // The geometry is in the parent's coordinates, so the parent, not the button, is the anchor.
    showMenu(button->geometry(), cell);
}

void MasterEditMenu::launchFromMixerView(QObject* nameLabel)
{
    auto* label = qobject_cast<Label*>(nameLabel);
    auto* column = label ? qobject_cast<MixerDetailView*>(label->parentWidget()) : nullptr;
    controls_.setPasteType(TracksArea);
    if (!column || column->isLocked() || !column->representedItem())
        return;
    const TrackPtr track = column->representedItem();
    controls_.setCurrentSelectedItemForEdit(track);
    // Solo is tested first, so a track with both flags set gets the solo menu. A marked title goes
    // with the action that ends that state: for a soloed track the marked SO runs UnsoloTrack,
    // while the plain BO runs BlackoutTrack, which ends the solo too.
    if (track->isSolo())
        customItems_ = {{kBlackoutTitle, Action::BlackoutTrack}, {kSoloOnTitle, Action::UnsoloTrack},
            {kEditTitle, Action::EditTrack}};
    else if (track->isBlackout())
        customItems_ = {{kBlackoutOnTitle, Action::UnblackoutTrack}, {kSoloTitle, Action::SoloTrack},
            {kEditTitle, Action::EditTrack}};
    else
        customItems_ = {
            {kBlackoutTitle, Action::BlackoutTrack}, {kSoloTitle, Action::SoloTrack}, {kEditTitle, Action::EditTrack}};
    showMenu(label->geometry(), column);
}

void MasterEditMenu::launchFromCuesView(const QVariantList& pointAndView)
{
    controls_.setPasteType(CueArea);
    controls_.setCurrentSelectedItemForEdit(nullptr);
    customItems_.clear();
    const auto* anchor = pointAndView.size() > 2 ? qobject_cast<QWidget*>(pointAndView[2].value<QObject*>()) : nullptr;
    showAt(pointAndView, anchor);
}

void MasterEditMenu::launchFromTableView(QObject* cell)
{
    auto* row = qobject_cast<OutputItemTableCell*>(cell);
    controls_.setPasteType(TracksArea);
    if (!row || !row->parentWidget())
        return;
    controls_.setCurrentSelectedItemForEdit(row->representedItem());
    customItems_.clear();
    // Moves the whole row rectangle and keeps its size: a row with its top at 88 gives a target
    // with its top at 110.
    showMenu(row->geometry().translated(0, kRowAnchorDrop), row->parentWidget());
}

// The standard items the menu allows, then the column's own.
void MasterEditMenu::showMenu(const QRect& target, const QWidget* anchor)
{
    std::vector<EditMenuView::Item> items;
    const auto text = &LocalizedStrings::localizedString;
    for (const Item& standard : {Item{text(kCutTitle), Action::Cut}, Item{text(kCopyTitle), Action::Copy},
             Item{text(kPasteTitle), Action::Paste}}) {
        // Only the standard actions are filtered here; launchFromMixerView has already picked the
        // column's own to suit the track.
        if (canPerformAction(standard.action))
            items.push_back({standard.title, [this, action = standard.action] { perform(action); }});
    }
    // An entry captures its action but not the item, so perform acts on the item the controller
    // holds at the time of the pick.
    for (const Item& custom : customItems_)
        items.push_back({custom.title, [this, action = custom.action] { perform(action); }});
    view_.showMenu(target, anchor, std::move(items));
}

// ---- What the menu allows --------------------------------------------------------------------

bool MasterEditMenu::canPerformAction(Action action) const
{
    const bool groupOpen = selection_.currentSelectedGroup != nullptr;
    const int pasteType = controls_.pasteType();
    const TrackItem& item = controls_.currentSelectedItemForEdit();
    switch (action) {
    case Action::Paste:
        return clipboard_.canPerformAction(ShowClipboard::Action::Paste, pasteType);
    case Action::Cut:
    case Action::Copy:
        // A cue can be cut and copied, any other item only copied. With nothing held, Copy is
        // still offered in the tracks area while a group is open, because copy then writes the
        // group: a null item there gives true for Copy and false for Cut.
        if (std::dynamic_pointer_cast<QTXOstrellaCue>(item))
            return true;
        if (groupOpen && pasteType == TracksArea)
            return action == Action::Copy;
        return action == Action::Copy && item != nullptr;
    default:
        return true;
    }
}

void MasterEditMenu::perform(Action action)
{
    // This shared pointer keeps the track alive and the same for the whole call, even if a
    // listener changes the held item.
    const TrackPtr track = asTrack(controls_.currentSelectedItemForEdit());
    auto& center = NotificationCenter::defaultCenter();
    // The clipboard actions are settled before the test for a track, since they also apply to a
    // cue, an open group or no item.
    switch (action) {
    case Action::Cut:
        cut();
        return;
    case Action::Copy:
        copy();
        return;
    case Action::Paste:
        paste();
        return;
    default:
        break;
    }
    if (!track)
        return;
    switch (action) {
    case Action::SoloTrack:
        // The flags change before the posts, so a listener that reads the track sees the new
        // state. Soloing a blacked-out track writes blackout false and solo true in one step.
        setTrackState(false, true);
        center.post(NotificationName::SoloTrack, track);
        center.post(NotificationName::MixerViewDoesNeedUpdate);
        break;
    case Action::UnsoloTrack:
        setTrackState(false, false);
        center.post(NotificationName::UnSoloTrack, track);
        center.post(NotificationName::MixerViewDoesNeedUpdate);
        break;
    case Action::BlackoutTrack:
        setTrackState(true, false);
        center.post(NotificationName::MixerViewDoesNeedUpdate);
        center.post(NotificationName::TrackDidBlackout, track);
        trackEdits_.trackDidChange();
        break;
    case Action::UnblackoutTrack:
        // Clears the blackout flag alone and leaves solo as it is, unlike the three cases above,
        // which write both flags.
        track->setIsBlackout(false);
        center.post(NotificationName::MixerViewDoesNeedUpdate);
        center.post(NotificationName::UnSoloAllTracks, track);
        center.post(NotificationName::TrackDidBlackout, track);
        trackEdits_.trackDidChange();
        break;
    case Action::EditTrack:
        center.post(NotificationName::MixerDoubleTapTrack, track);
        break;
    default:
        break;
    }
}

void MasterEditMenu::setTrackState(bool blackout, bool solo)
{
    if (const TrackPtr track = asTrack(controls_.currentSelectedItemForEdit())) {
        track->setIsBlackout(blackout);
        track->setIsSolo(solo);
    }
}

// ---- The clipboard ---------------------------------------------------------------------------

void MasterEditMenu::copy()
{
    // The held item goes before the open group; with neither, nothing is written to the
    // pasteboard.
    if (const TrackItem& item = controls_.currentSelectedItemForEdit())
        ShowClipboard::writeItem(clipboard_.pasteboard(), item);
    else if (selection_.currentSelectedGroup)
        ShowClipboard::writeItem(clipboard_.pasteboard(), selection_.currentSelectedGroup);
    Log::info("copy");
}

void MasterEditMenu::cut()
{
    // The held item is written before the clipboard's cut runs, so the copy does not depend on
    // what the cut leaves behind.
    copy();
    clipboard_.cut(ShowClipboard::Sender::ControlsMasterView);
}

void MasterEditMenu::paste()
{
    clipboard_.paste();
}
