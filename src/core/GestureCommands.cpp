/*
 * Turns pad gestures and the cue steps of other callers into calls on the output controller or the
 * stack screen, then lets the screens follow. A horizontal swipe goes by the output mode: in mixer
 * mode it takes the next or previous cue through stepped(), otherwise it steps through the stack.
 * After a swipe or a pinch the pad is written only if something changed, while the up, down and
 * double-tap gestures do nothing but write their caption.
 */
#include "core/GestureCommands.h"

#include "core/CoverFlowCommands.h"
#include "core/OutputController.h"
#include "core/ShowSelection.h"
#include "engine/OutputEngine.h"
#include "remote/RemoteControlOwner.h"
#include "remote/TrackDetailFollow.h"
#include "screens/CoverFlowScreen.h"
#include "screens/GesturePadScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/StackPlayScreen.h"
#include "screens/TrackDetailScreen.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/ShowData.h"

#include <algorithm>

GestureCommands::GestureCommands(ShowData& show, ShowSelection& selection, OutputEngine& engine,
    OutputController& output, CoverFlowCommands& coverFlow, RemoteControlOwner& owner, Screens screens)
    : show_(show)
    , selection_(selection)
    , engine_(engine)
    , output_(output)
    , coverFlow_(coverFlow)
    , owner_(owner)
    , screens_(screens)
{
}

bool GestureCommands::inStackMode() const
{
    // Every mode other than mixer mode counts as stack mode.
    return engine_.state().appDataOutputMode != OutputState::kMixerMode;
}

void GestureCommands::swipeRight()
{
    if (inStackMode())
        stepInStack(&StackPlayScreen::forwardAction, kNextCue);
    else
        loadNextCueScene();
}

void GestureCommands::swipeLeft()
{
    if (inStackMode())
        stepInStack(&StackPlayScreen::backwardAction, kPreviousCue);
    else
        loadPreviousCueScene();
}

void GestureCommands::swipeUp()
{
    screens_.pad->setGestureCommandName(kUp);
}

void GestureCommands::swipeDown()
{
    screens_.pad->setGestureCommandName(kDown);
}

void GestureCommands::doubleTap()
{
    screens_.pad->setGestureCommandName(kDoubleTap);
}

void GestureCommands::pinchIn()
{
    if (!output_.gesturePinchIn())
        return;
    screens_.pad->setGestureCommandName(kEnableBlackout);
    showBlackoutLabel(true);
}

void GestureCommands::pinchOut()
{
    if (!output_.gesturePinchOut())
        return;
    screens_.pad->setGestureCommandName(kDisableBlackout);
    showBlackoutLabel(false);
}

void GestureCommands::showBlackoutLabel(bool shown)
{
    if (screens_.coverFlow->isShown())
        screens_.coverFlow->setBlackoutLabelHidden(!shown);
}

void GestureCommands::loadFirstCueScene()
{
    stepped(output_.loadFirstCueScene(), kFirstCue);
}

void GestureCommands::loadNextCueScene()
{
    stepped(output_.loadNextCueScene(), kNextCue);
}

void GestureCommands::loadPreviousCueScene()
{
    stepped(output_.loadPreviousCueScene(), kPreviousCue);
}

// A null target means that no step was taken, and then nothing follows. The output controller has
// already run when this is called, so show_.lastSelectedEditableCue is read as the step left it.
void GestureCommands::stepped(const CuePtr& target, QLatin1String caption)
{
    if (!target)
        return;
    owner_.reloadControlsPopups();
    if (screens_.trackDetail->isShowing())
        TrackDetailFollow::followEditableCue(
            *screens_.trackDetail, *screens_.mainWindow, show_.lastSelectedEditableCue, owner_.inMIDILearnMode());
    coverFlow_.followLoadedCue(target, true);
    loadGestureCueInfoforCue(target);
    screens_.pad->setGestureCommandName(caption);
}

// The pad follows a stack step as it follows a cue step; a step at the stack's end writes
// nothing.
void GestureCommands::stepInStack(void (StackPlayScreen::*step)(), QLatin1String caption)
{
    // The step method returns nothing, so the index before and after tells whether a step was
    // taken: from 2 to 3 the pad is updated, from 2 to 2 it is left as it was.
    const int before = engine_.state().selectedCueIndex;
    ((*screens_.stackPlay).*step)();
    if (engine_.state().selectedCueIndex == before)
        return;
    showStackItem();
    screens_.pad->setGestureCommandName(caption);
}

void GestureCommands::showSelectedCue()
{
    if (inStackMode())
        showStackItem();
    else
        loadGestureCueInfoforCue(selection_.selectedCue);
}

void GestureCommands::showStackItem()
{
    const StackPtr stack = engine_.shownStack(show_.playbackStacks);
    const auto items = stack ? stack->cues() : nullptr;
    const int index = engine_.state().selectedCueIndex;
    // The range is tested before the item is read. A negative index, one equal to the size, an
    // empty slot or an item without a cue all end in the dashes below. With 7 items the last valid
    // index is 6, shown as "#7 of 7".
    const bool listed = items && index >= 0 && index < int(items->size()) && (*items)[size_t(index)];
    const CuePtr cue = listed ? (*items)[size_t(index)]->cue() : nullptr;
    if (!cue) {
        screens_.pad->setCueInfo(kNoCue, nullptr, kNoCue);
        return;
    }
    screens_.pad->setCueInfo(cue->name().value_or(QString()), cue, countText(index + 1, int(items->size())));
}

void GestureCommands::loadGestureCueInfoforCue(const CuePtr& cue)
{
    const CueList& cues = show_.cueScenes;
    // The search compares pointers, not names, so another cue with the same name is not found.
    // Null is tested separately below, since it would match an empty entry in the list.
    const auto found = std::find(cues.begin(), cues.end(), cue);
    if (!cue || found == cues.end()) {
        screens_.pad->setCueInfo(kNoCue, nullptr, kNoCue);
        return;
    }
    screens_.pad->setCueInfo(
        cue->name().value_or(QString()), cue, countText(int(found - cues.begin()) + 1, int(cues.size())));
}

QString GestureCommands::countText(int position, int total)
{
    return QStringLiteral("#%1 of %2").arg(position).arg(total);
}
