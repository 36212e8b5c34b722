/*
 * Compares what the widgets show with the show data and the controller's state, read afresh on
 * each call. differences() hands one list through the comparisons in a fixed order, and each adds
 * a line for every disagreement it finds. A screen that is not built is passed over, and most
 * comparisons also pass over one that is not showing. The bar comparison hides a cover for a
 * moment and then restores it, so calls belong on the thread that runs the widgets.
 */
#include "ScreenConsistency.h"

#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "cues/CueAssembly.h"
#include "cues/CueCursorView.h"
#include "cues/CueSceneDetailView.h"
#include "cues/MasterPlayViewController.h"
#include "cues/MovingSelectionUIView.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/SelectionBarCover.h"
#include "mixer/MixerAssembly.h"
#include "mixer/TrackListPresenter.h"
#include "patch/PatchAssembly.h"
#include "patch/ResizeableGridView.h"
#include "patch/TrackChannelsViewController.h"
#include "patch/TrackDetailPresenter.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearn.h"
#include "remote/TrackDetailTitle.h"
#include "shell/Console.h"
#include "shell/CuePagesGrid.h"
#include "shell/FullScreenGestureViewController.h"
#include "shell/GesturePadPresenter.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/ToolbarMenus.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/QTXOstrellaOutTrack.h"

#include <algorithm>

namespace {
// Keeps two cases apart in the report: no cue at all reads none, while a cue without a name reads
// as an empty pair of quotes.
QString nameOf(const CuePtr& cue)
{
    return cue ? QStringLiteral("\"%1\"").arg(cue->name().value_or(QString())) : QStringLiteral("none");
}

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

template <typename List, typename Item> bool contains(const List& list, const Item& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A cue recorded from the tracks shows its bar while it is loaded into them, and only then.
bool showsBarAmiss(const CueSceneDetailView* pad, const CuePtr& cue)
{
    // A cue with no stored type counts as recorded from the tracks. For the other types the bar is
    // not judged, so the result is false. isVisibleTo() asks whether the bar would show if the
    // pad's parent did, which keeps a hidden ancestor from looking like a missing bar.
    const bool tracks = cue->cueType().value_or(QTXOstrellaCue::FromTracks) == QTXOstrellaCue::FromTracks;
    return tracks && pad->cursorView()->isVisibleTo(pad->parentWidget()) != cue->isTracksetLoaded();
}
} // namespace

// The window is taken from the console once, here. All three are references, so the controller,
// the console and its window must outlive this object.
ScreenConsistency::ScreenConsistency(OstrellaAppDelegate& controller, Console& console)
    : controller_(controller)
    , console_(console)
    , window_(console.window())
{
}

QStringList ScreenConsistency::differences() const
{
    QStringList found;
    comparePads(found);
    compareCueMarks(found);
    compareTrackDetail(found);
    compareTrackDetailCue(found);
    compareTrackList(found);
    compareToolbar(found);
    compareStackPane(found);
    compareGesturePad(found);
    compareBarCovers(found);
    return found;
}

std::string ScreenConsistency::report() const
{
    return differences().join('\n').toStdString();
}

// Every pad built on a page the operator can scroll to shows its cue's on/off state and, for a
// cue recorded from the tracks, its bar exactly while the cue is loaded into the tracks; only
// cues of the show have pads.
void ScreenConsistency::comparePads(QStringList& found) const
{
    CuePagesGrid* pages = window_.cuePagesGrid();
    // Pads on hidden pages are not judged.
    if (!pages || !pages->isVisible())
        return;
    const CueList& cues = controller_.show().cueScenes;
    for (CueSceneDetailView* pad : pages->findChildren<CueSceneDetailView*>()) {
        const CuePtr cue = pad->representedItem();
        // Unused pads have no cue, and hidden ones may hold an old one. A pad scrolled out of
        // sight is still compared, because clipping does not hide a widget.
        if (!cue || !pad->isVisibleTo(pages))
            continue;
        // At most one line for each pad. Membership comes first, since the state of a cue outside
        // the show says nothing about the pad.
        if (!contains(cues, cue))
            found << QStringLiteral("a pad shows the cue %1, which is not in the show").arg(nameOf(cue));
        else if (pad->isActive() != cue->isActive())
            found << QStringLiteral("the pad of the cue %1 is %2, the cue is %3")
                         .arg(nameOf(cue), onOff(pad->isActive()), onOff(cue->isActive()));
        else if (showsBarAmiss(pad, cue))
            found << QStringLiteral("the pad of the cue %1 %2 its bar, the cue %3 loaded into the tracks")
                         .arg(nameOf(cue), cue->isTracksetLoaded() ? "hides" : "shows",
                             cue->isTracksetLoaded() ? "is" : "is not");
    }
}

// Unlike the pads, the marks are compared even while the pages are hidden. No cue on both sides
// counts as agreement.
void ScreenConsistency::compareCueMarks(QStringList& found) const
{
    CuePagesGrid* pages = window_.cuePagesGrid();
    if (!pages)
        return;
    const CuePtr selected = controller_.state().selection.selectedCue;
    if (pages->selectedCue() != selected)
        found << QStringLiteral("the cue pages mark %1 selected, the selected cue is %2")
                     .arg(nameOf(pages->selectedCue()), nameOf(selected));
    // Selected and editable are separate marks with separate sources: the first comes from the
    // controller's selection, this one from the show. One can be wrong while the other is right,
    // so both may be reported.
    const CuePtr editable = controller_.show().lastSelectedEditableCue;
    if (pages->lastSelectedEditableCue() != editable)
        found << QStringLiteral("the cue pages mark %1 editable, the editable cue is %2")
                     .arg(nameOf(pages->lastSelectedEditableCue()), nameOf(editable));
}

// An open track detail panel edits a track of the show.
void ScreenConsistency::compareTrackDetail(QStringList& found) const
{
    TrackDetailPresenter* detail = console_.patch().trackDetail.get();
    if (!detail || !detail->isShowing())
        return;
    const TrackPtr track = detail->representedItem();
    // The show's trackItems can hold groups as well as tracks, so the track is looked up in the
    // flattened list.
    if (!track || !contains(controller_.show().flattenedTracks(), track)) {
        found << QStringLiteral("the track detail shows \"%1\", which is not a track of the show")
                     .arg(detail->representedItemName());
        // Stops here because the track may be null, and the channel check below dereferences it.
        return;
    }
    TrackChannelsViewController* channels = detail->channelsViewController();
    // The grid is asked for only after the page's view is loaded. A page that was never opened has
    // nothing to compare.
    if (channels && channels->isViewLoaded() && channels->gridView()->content() != track->channels())
        found << QStringLiteral("the channel grid of \"%1\" shows a channel list the track no longer has")
                     .arg(detail->representedItemName());
}

// The open panel's title names the cue its edits go to, and its controls carry that cue's lock.
void ScreenConsistency::compareTrackDetailCue(QStringList& found) const
{
    TrackDetailPresenter* detail = console_.patch().trackDetail.get();
    if (!detail || !detail->isShowing())
        return;
    const CuePtr editable = controller_.show().lastSelectedEditableCue;
    // The expected title depends on the item's name, on MIDI learn mode and on the editable cue. A
    // change to one of these that did not reach the window's title is therefore reported.
    const QString title = TrackDetailTitle::forItem(
        detail->representedItemName(), controller_.midi().learn().state().inMIDILearnMode, editable);
    if (controller_.screens().mainWindow->trackTitle() != title)
        found << QStringLiteral("the track detail is titled \"%1\", it edits for %2")
                     .arg(controller_.screens().mainWindow->trackTitle(), QStringLiteral("\"%1\"").arg(title));
    // With no editable cue the panel is expected to be unlocked.
    const bool locked = editable && editable->isLocked();
    if (detail->isLocked() != locked)
        found << QStringLiteral("the track detail is %1, the editable cue %2 is %3")
                     .arg(detail->isLocked() ? "locked" : "unlocked", nameOf(editable), locked ? "locked" : "unlocked");
}

// The list and the mixer show a group only while that group is open, and only a group of the
// show is open.
void ScreenConsistency::compareTrackList(QStringList& found) const
{
    TrackListPresenter* list = console_.mixer().trackList.get();
    if (!list)
        return;
    const GroupPtr open = controller_.state().selection.currentSelectedGroup;
    // Catches both directions: a group still shown after it was closed, and an open group that the
    // list does not show.
    if (list->showsGroupInMixer() != bool(open))
        found << QStringLiteral("the track list %1 a group, the open group is %2")
                     .arg(list->showsGroupInMixer() ? "shows" : "does not show",
                         open ? open->name().value_or(QString()) : QStringLiteral("none"));
    // Independent of the check above, so a group that was deleted while open is reported even when
    // the list and the selection agree. The group is wrapped in a TrackItem because that is what
    // the show's list holds.
    if (open && !contains(controller_.show().trackItems, TrackItem(open)))
        found << QStringLiteral("the open group \"%1\" is not in the show").arg(open->name().value_or(QString()));
}

// In the normal toolbar set, Edit needs tracks or cues, the cover flow needs cues.
void ScreenConsistency::compareToolbar(QStringList& found) const
{
    MasterToolbar* toolbar = window_.masterToolbar();
    // The other item sets are left alone; the rules below hold for the master set.
    if (!toolbar || toolbar->shownItemSet() != MasterToolbar::ItemSet::Master)
        return;
    const ShowData& show = controller_.show();
    const bool hasCues = !show.cueScenes.empty();
    // With three tracks and no cues Edit is enabled and the cover flow disabled; with one cue and
    // no tracks both are enabled; an empty show disables both.
    const bool hasContent = show.totalNumberOfTracks() > 0 || hasCues;
    if (toolbar->editButton()->isEnabled() != hasContent)
        found << QStringLiteral("Edit is %1, the show has %2 tracks or cues")
                     .arg(toolbar->editButton()->isEnabled() ? "enabled" : "disabled", hasContent ? "some" : "no");
    if (toolbar->coverFlowButton()->isEnabled() != hasCues)
        found << QStringLiteral("the cover flow button is %1, the show has %2 cues")
                     .arg(toolbar->coverFlowButton()->isEnabled() ? "enabled" : "disabled", hasCues ? "some" : "no");
}

// The stack pane is titled after the stack it shows.
void ScreenConsistency::compareStackPane(QStringList& found) const
{
    MasterPlayViewController* pane = console_.cues().stackPlay.get();
    // isViewLoaded() is asked before view(), so the comparison does not reach for a view that has
    // not been built.
    if (!pane || !pane->isViewLoaded() || !pane->view()->isVisible())
        return;
    const StackPtr stack = controller_.output().shownStack();
    // The placeholder title is expected only when there is no stack. A stack without a name is
    // expected to give an empty title.
    const QString expected
        = stack ? stack->name().value_or(QString()) : QString::fromLatin1(MultiStackPlayViewController::kNoStackTitle);
    const QString shown = pane->controls().cuesLabel->currentTitle();
    if (shown != expected)
        found << QStringLiteral("the stack pane is titled \"%1\", it shows %2").arg(shown, expected);
}

// The open gesture pad shows the selected cue and its place among the cues; in stacks mode the
// current item of the shown stack and its place among the stack's items.
void ScreenConsistency::compareGesturePad(QStringList& found) const
{
    GesturePadPresenter* presenter = console_.menus().gesturePad.get();
    FullScreenGestureViewController* pad = presenter ? presenter->gestureViewController() : nullptr;
    if (!pad)
        return;
    CuePtr cue;
    int position = 0;
    int total = 0;
    if (controller_.engine().state().appDataOutputMode == OutputState::kStacksMode) {
        const StackPtr stack = controller_.output().shownStack();
        const auto items = stack ? stack->cues() : nullptr;
        const int index = controller_.engine().state().selectedCueIndex;
        // The index may be out of range, for instance after items were removed, and an item may be
        // null. In those cases, or with no stack, cue stays null and the pad is expected to show
        // dashes.
        if (items && index >= 0 && index < int(items->size()) && (*items)[size_t(index)]) {
            cue = (*items)[size_t(index)]->cue();
            position = index + 1;
            total = int(items->size());
        }
    } else {
        const CueList& cues = controller_.show().cueScenes;
        cue = controller_.state().selection.selectedCue;
        // The second of four cues gives "#2 of 4". With no cue selected the position computed here
        // means nothing, and the dash below replaces it.
        position = int(std::find(cues.begin(), cues.end(), cue) - cues.begin()) + 1;
        total = int(cues.size());
    }
    const QString count = cue ? QStringLiteral("#%1 of %2").arg(position).arg(total) : QStringLiteral("-");
    const QString name = cue ? cue->name().value_or(QString()) : QStringLiteral("-");
    if (pad->countLabel()->text() != count || pad->cueNameLabel()->text() != name)
        found << QStringLiteral("the gesture pad shows \"%1\" %2, the current cue is \"%3\" %4")
                     .arg(pad->cueNameLabel()->text(), pad->countLabel()->text(), name, count);
}

// A stack list's bar lies on a picture of the rows under it: the window shows the same pixels
// there with the picture as without it, so no row under a bar is shown as it was.
void ScreenConsistency::compareBarCovers(QStringList& found) const
{
    QWidget& screen = *window_.window();
    for (MovingSelectionUIView* bar : screen.findChildren<MovingSelectionUIView*>()) {
        SelectionBarCover* cover = bar->cover();
        if (!cover || !cover->isVisible())
            continue;
        // grab() takes its rectangle in the coordinates of the widget it is called on, so the
        // cover's place is mapped to the window first.
        const QRect area(cover->mapTo(&screen, QPoint()), cover->size());
        const QImage covered = screen.grab(area).toImage();
        // grab() renders the widgets at once, without waiting for the event loop, so the second
        // image already shows the live rows in place of the picture.
        cover->hide();
        const QImage bare = screen.grab(area).toImage();
        // Both images are taken before this call, which is there to undo the hide(); skipping it
        // would leave the bar without its cover after the comparison.
        cover->followBar();
        // QImage compares size and pixels, which is why the grabbed pixmaps are converted.
        if (covered != bare)
            found << QStringLiteral("a stack list's bar lies on a picture of rows that are no longer there");
    }
}
