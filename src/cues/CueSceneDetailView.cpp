/*
 * Builds one pad of the cue pages and turns touches on it into notifications; the cue list itself
 * is changed elsewhere. A hold watcher decides when a resting finger becomes a menu request or a
 * drag, while lifting early on the name counts as a tap. What the pad shows follows from the
 * weakly held cue and the flags for loaded, active, edit and learn mode. The loaded flag has to be
 * right before a mode is set, because both modes read it. The progress cursor is a separate widget
 * on the page, so the pad's move, show, hide, parent and stacking events are all carried over to
 * it.
 */
#include "cues/CueSceneDetailView.h"

#include "cues/CueCursorView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FittingFont.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScreenTime.h"
#include "platform/uikit/ScrollView.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteNotifications.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "widgets/CueActivateButton.h"
#include "widgets/CueNameButton.h"
#include "widgets/QTXFadeImageTest.h"

#include <QEvent>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {
constexpr double kNameFontSize = 13.0;
constexpr double kLiftAnimation = 0.15;
constexpr double kLiftedAlpha = 0.75;
// Largest step between two successive touch positions, on either axis, that still counts as
// holding still in edit mode.
constexpr double kEditSlop = 3.0;
constexpr double kNameGrowAnimation = 0.15;
constexpr double kTitleOffAlpha = 0.1;
constexpr double kLabelGrey = 0.15;
constexpr int kLearnBorder = 2;
constexpr double kLearnRadius = 16.0;
const QRect kDeleteFrame(5, 1, 28, 28);
// In the pad's own coordinates: the bar reaches from 7 above the top edge to 5 below it.
const QRect kCursorFrame(26, -7, 77, 12);
constexpr int kBackgroundWidth = 95;
constexpr int kBackgroundHeight = 90;
constexpr int kBackgroundLift = 14;

QTXFadeImageTest& images()
{
    return QTXFadeImageTest::sharedFaderImage();
}

QColor labelGrey()
{
    return QColor::fromRgbF(kLabelGrey, kLabelGrey, kLabelGrey);
}

// The identity type keeps the second argument out of template deduction: Payload comes from the
// topic alone, and `this` or a braced request simply converts to it.
template <class Payload> void post(Topic<Payload> topic, std::type_identity_t<Payload> object)
{
    NotificationCenter::defaultCenter().post(topic, std::move(object));
}

// Measures from the previous position, not from where the touch went down: with a limit of 3,
// steps of 2 do not count however many follow each other.
bool movedMoreThan(const Touch& touch, const QWidget* view, double distance)
{
    const QPointF delta = touch.locationInView(view) - touch.previousLocationInView(view);
    return std::fabs(delta.x()) > distance || std::fabs(delta.y()) > distance;
}
} // namespace

CueSceneDetailView::CueSceneDetailView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , watcher_(kHoldTime)
{
    const int w = frame.width();
    const int h = frame.height();
    nameButton_ = new CueNameButton(QRect(w / 2 - 45, h - 28, 91, 28), this);
    nameButton_->setTitleFont(Fonts::boldSystem(13));
    nameButton_->setTitleColor(labelGrey());
    nameButton_->setBackgroundImage(images().cue_name_button_hl());
    nameButton_->setBackgroundImage(images().cue_name_button_fade(), Button::Highlighted);
    // Name plate, pad button and delete button start hidden, so a slot without a cue shows just
    // its background. setCueLoaded() reveals the first two, edit mode the third.
    nameButton_->hide();
    connect(nameButton_, &Control::touchUpInside, this, &CueSceneDetailView::showCueSceneDetails);

    label_ = new Label(QRect(w / 2 - 43, h - 29, 87, 28), this);
    label_->setFont(Fonts::boldSystem(kNameFontSize));
    label_->setTextColor(labelGrey());
    label_->setTextAlignment(Qt::AlignCenter);
    label_->setUserInteractionEnabled(false);

    touchPad_ = new CueActivateButton(QRect(w / 2 - 52, h / 2 - 64, 104, 101), this);
    touchPad_->setTitleFont(Fonts::boldSystem(36));
    touchPad_->setAdjustsImageWhenHighlighted(false);
    touchPad_->setTitle(QStringLiteral("1"));
    touchPad_->setBackgroundImage(images().cue_activate_button());
    touchPad_->hide();
    // Bound to the finger going down, not to its release, so the cue is recalled without waiting
    // for the touch to end.
    connect(touchPad_, &Control::touchDown, this, &CueSceneDetailView::loadCueScene);

    deleteButton_ = new Button(kDeleteFrame, this);
    deleteButton_->setBackgroundImage(images().delete_mixer());
    deleteButton_->setBackgroundImage(images().delete_mixer_press(), Button::Highlighted);
    deleteButton_->hide();
    connect(deleteButton_, &Control::touchUpInside, this, &CueSceneDetailView::deleteCue);

    // The cursor stands above the pad's top edge, where the pad would clip it: it is the pad's
    // sibling on the page, just above the pad, and follows it.
    cursorView_ = new CueCursorView(kCursorFrame, parent ? parent : this);
    cursorView_->hide();
    // Moves up to this point found no cursor to take along, so it is placed by hand once.
    placeCursor();
    setIsActive(false);
}

// A page being destroyed deletes its children in list order. The pad stands before its cursor
// there, so it deletes the cursor and Qt takes that off the list. With the cursor first, this
// pointer would already dangle.
CueSceneDetailView::~CueSceneDetailView()
{
    delete cursorView_;
}

// Sets the loaded flag along with the cue but does not show the buttons; that takes
// setCueLoaded(true). A cue without a name gives an empty label.
void CueSceneDetailView::setRepresentedItem(const CuePtr& cue)
{
    const bool hadCue = representedItem() != nullptr;
    representedItem_ = cue;
    if (cue) {
        setIsActive(cue->isActive());
        FittingFont::showName(*label_, cue->name().value_or(QString()), Fonts::boldSystem(kNameFontSize));
        // An earlier call with null may have left the label transparent.
        label_->setAlpha(1.0);
        cueLoaded_ = true;
        updateCursor();
        return;
    }
    label_->setAlpha(0.0);
    cueLoaded_ = false;
    if (!hadCue) {
        nameButton_->hide();
        nameButton_->setBackgroundImage(images().cue_name_button_fade());
        touchPad_->hide();
    }
    setCursorShown(false);
    cursorView_->setIsTemporary(false);
    updateCueInfo();
}

void CueSceneDetailView::addItem(const CuePtr& cue)
{
    setRepresentedItem(cue);
    // setRepresentedItem() has just made the label opaque, so it goes back to 0 for the animation
    // to have something to fade in.
    label_->setAlpha(0.0);
    Animation(kNameGrowAnimation).alpha(label_, 1.0).commit();
    cueLoaded_ = true;
}

// Leaves the delete button alone: call setIsInEditMode() afterwards to bring it in line with the
// new flag.
void CueSceneDetailView::setCueLoaded(bool loaded)
{
    cueLoaded_ = loaded;
    nameButton_->setVisible(loaded);
    nameButton_->setBackgroundImage(loaded ? images().cue_name_button_hl() : images().cue_name_button_fade());
    touchPad_->setVisible(loaded);
}

void CueSceneDetailView::setIsActive(bool active)
{
    // Every pad hears of each recall: one that did not change repaints nothing.
    const bool changed = std::exchange(isActive_, active) != active;
    // Runs even for an unchanged flag, because the constructor and setRepresentedItem() rely on
    // this call to refresh the name, type picture and cursor.
    updateCueInfo();
    touchPad_->setTitleColor(active ? QColor(Qt::white) : QColor::fromRgbF(1, 1, 1, kTitleOffAlpha));
    touchPad_->setShouldDrawSelection(false);
    updateCursor();
    if (changed)
        setNeedsDisplay();
}

void CueSceneDetailView::setIsInEditMode(bool editing)
{
    isInEditMode_ = editing;
    deleteButton_->setVisible(editing && cueLoaded_);
    // With its button deaf, a loaded pad receives the touch itself, and touchesBegan() can time
    // the hold that lifts it. An empty slot has nothing to lift.
    touchPad_->setUserInteractionEnabled(!(editing && cueLoaded_));
    // Off whether or not editing: touches on the name plate must arrive at the pad, which tells a
    // tap from a hold.
    nameButton_->setUserInteractionEnabled(false);
}

void CueSceneDetailView::setIsInLearnInputControlMode(bool learning)
{
    isInLearnInputControlMode_ = learning;
    // A touch on a loaded pad must open the learn popup and not recall the cue. This overwrites
    // what setIsInEditMode() set, so of the two modes the one set last decides.
    touchPad_->setUserInteractionEnabled(!(learning && cueLoaded_));
    nameButton_->setUserInteractionEnabled(false);
    setNeedsDisplay();
}

void CueSceneDetailView::setShowsBackground(bool shows)
{
    showsBackground_ = shows;
    setNeedsDisplay();
}

void CueSceneDetailView::setNumber(int number)
{
    touchPad_->setTitle(QString::number(number));
}

void CueSceneDetailView::updateCueInfo()
{
    const CuePtr cue = representedItem();
    if (cue)
        FittingFont::showName(*label_, cue->name().value_or(QString()), Fonts::boldSystem(kNameFontSize));
    touchPad_->setBackgroundImage(isActive_ ? images().cue_activate_button_sel() : images().cue_activate_button());
    // A missing cue and a cue without a type both count as a tracks cue.
    const int type = cue ? cue->cueType().value_or(QTXOstrellaCue::FromTracks) : QTXOstrellaCue::FromTracks;
    // Stays null for a type not listed below, and the button then keeps the picture it had.
    const Image* picture = nullptr;
    switch (type) {
    case QTXOstrellaCue::FromTracks:
        picture = &images().cue_type_tracks();
        break;
    case QTXOstrellaCue::FromDMXInput:
        picture = &images().cue_type_input();
        break;
    case QTXOstrellaCue::VisualizerData:
        picture = &images().cue_type_viz();
        break;
    case QTXOstrellaCue::Frozen:
        picture = &images().cue_type_frozen();
        break;
    default:
        break;
    }
    if (picture) {
        touchPad_->setImage(*picture);
        touchPad_->setImage(*picture, Button::Highlighted);
    }
}

// A tracks cue shows its bar while it is loaded into the tracks; any other cue only while its
// fade runs.
void CueSceneDetailView::updateCursor()
{
    const CuePtr cue = representedItem();
    if (!cue) {
        setCursorShown(false);
        cursorView_->setIsTemporary(false);
        return;
    }
    const bool tracks = cue->cueType().value_or(QTXOstrellaCue::FromTracks) == QTXOstrellaCue::FromTracks;
    cursorView_->setIsTemporary(!tracks);
    setCursorShown(tracks ? cue->isTracksetLoaded() : cursorView_->isFading());
}

void CueSceneDetailView::showProgress(float percentComplete)
{
    const CuePtr cue = representedItem();
    if (!cue)
        return;
    cursorView_->setPercentComplete(percentComplete);
    // The same rule as in updateCursor(), but read from the kind stored on the cursor, so a
    // progress step need not look at the cue's type.
    setCursorShown(cursorView_->isTemporary() ? cursorView_->isFading() : cue->isTracksetLoaded());
}

// Remembers the wish apart from the result, so that a pad shown again gets its cursor back.
// isHidden() speaks of the pad alone; when the page is hidden, the cursor disappears as the page's
// own child.
void CueSceneDetailView::setCursorShown(bool shown)
{
    cursorShown_ = shown;
    cursorView_->setVisible(shown && !isHidden());
}

void CueSceneDetailView::placeCursor()
{
    const bool onPage = cursorView_->parentWidget() != this;
    // On the page the pad's position is added: a pad at (100, 50) puts the cursor at (126, 43). As
    // a child of the pad it needs no offset.
    cursorView_->move(kCursorFrame.topLeft() + (onPage ? pos() : QPoint()));
}

// Just above the pad, under whatever stands above the pad.
void CueSceneDetailView::stackCursorAbovePad()
{
    QWidget* page = parentWidget();
    // While the pad changes pages the cursor may still sit on the former one, and Qt can only
    // stack widgets that share a parent.
    if (!page || cursorView_->parentWidget() != page)
        return;
    // Qt keeps sibling widgets in this list from bottom to top, so the first other widget after
    // the pad is the one directly above it.
    const QObjectList& siblings = page->children();
    for (qsizetype index = siblings.indexOf(this) + 1; index < siblings.size(); ++index) {
        auto* above = qobject_cast<QWidget*>(siblings[index]);
        if (above && above != cursorView_) {
            cursorView_->stackUnder(above);
            return;
        }
    }
    // Nothing else stands above the pad. In either case the cursor ends up after the pad in the
    // child list, the order the destructor depends on.
    cursorView_->raise();
}

void CueSceneDetailView::moveCursorToPage()
{
    // Qt moves a reparented widget to (0, 0) and hides it, so position, stacking and visibility
    // are all restored here. Stacking comes after the parent change because it needs both on one
    // page.
    cursorView_->setParent(parentWidget() ? parentWidget() : this);
    placeCursor();
    stackCursorAbovePad();
    setCursorShown(cursorShown_);
}

// The parent event arrives once the new parent is in place, so parentWidget() is already the new
// page. The cursor is still null while the constructor builds the other children. Restacking the
// cursor sends its event to the cursor, not to the pad, so this does not call itself.
bool CueSceneDetailView::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && cursorView_)
        moveCursorToPage();
    else if (event->type() == QEvent::ZOrderChange && cursorView_)
        stackCursorAbovePad();
    return View::event(event);
}

void CueSceneDetailView::moveEvent(QMoveEvent* event)
{
    // Drags and slot animations both move the pad, so following it here covers either.
    View::moveEvent(event);
    if (cursorView_)
        placeCursor();
}

void CueSceneDetailView::showEvent(QShowEvent* event)
{
    View::showEvent(event);
    if (cursorView_)
        setCursorShown(cursorShown_);
}

void CueSceneDetailView::hideEvent(QHideEvent* event)
{
    View::hideEvent(event);
    // If just the page was hidden, isHidden() is false and the cursor keeps its visible state for
    // the page's return.
    if (cursorView_)
        setCursorShown(cursorShown_);
}

void CueSceneDetailView::loadCueScene()
{
    const CuePtr cue = representedItem();
    if (!cue)
        return;
    // The cue's flag is flipped, not the pad's, which can be switched on for show alone. Touching
    // an active cue therefore turns it off.
    const bool active = !cue->isActive();
    setIsActive(active);
    // Written before the post, so that whoever handles it reads the new state from the cue.
    cue->setIsActive(active);
    post(NotificationName::LoadCueSceneFromOutputController, cue);
}

void CueSceneDetailView::showCueSceneDetails()
{
    post(NotificationName::ViewCueSceneDetail, representedItem());
}

void CueSceneDetailView::deleteCue()
{
    if (isInEditMode_)
        post(NotificationName::DeleteFromCueScenes, representedItem());
}

void CueSceneDetailView::launchMenuController()
{
    // The hold has used up the touch; otherwise lifting the finger from the name would open the
    // detail as well.
    nameTapPending_ = false;
    watcher_.dropTouchDownTime();
    post(CueNameButton::launchMenuForCueSceneNotification, nameButton_);
}

void CueSceneDetailView::launchDragging()
{
    watcher_.dropTouchDownTime();
    isDragged_ = true;
    // The pages must not scroll under the dragging finger. After a drop the grid's
    // reloadCurrentPages() switches scrolling on again.
    if (ScrollView* area = scrollArea())
        area->setScrollEnabled(false);
    // Over its neighbours on the page, and the page over the other pages, so that none of them
    // covers the lifted pad.
    raise();
    if (parentWidget())
        parentWidget()->raise();
    Animation(kLiftAnimation).alpha(this, kLiftedAlpha).alpha(cursorView_, kLiftedAlpha).commit();
    post(kStartedReorderingNotification, this);
}

void CueSceneDetailView::touchesBegan(const Touches& touches)
{
    const Touch& touch = touches.front();
    if (!cueLoaded_) {
        View::touchesBegan(touches);
        return;
    }
    if (isInLearnInputControlMode_) {
        post(NotificationName::InputControlLearnPopupShouldOpen,
            MIDILearnRequest{.control = this, .item = representedItem(), .isCuePad = true});
        return;
    }
    if (isInEditMode_) {
        // The second tap of a double tap starts no hold and so cannot lift the pad.
        if (touch.tapCount != 2)
            watcher_.start([this] { launchDragging(); });
        return;
    }
    // Outside the name plate the touch belongs to the scrolling pages.
    if (!nameButton_->frame().contains(touch.locationInView(this).toPoint())) {
        View::touchesBegan(touches);
        return;
    }
    nameButton_->setHighlighted(true);
    nameTapPending_ = true;
    if (touch.tapCount != 2)
        watcher_.start([this] { launchMenuController(); });
}

// Outside edit mode a move that is not part of a drag has no effect; touchesEnded() checks where
// the finger came up.
void CueSceneDetailView::touchesMoved(const Touches& touches)
{
    const Touch& touch = touches.front();
    if (isInLearnInputControlMode_)
        return;
    if (isInEditMode_ && !isDragged_) {
        // Moving this far before the hold time is up gives up the lift; once the pad is lifted,
        // this branch is no longer reached.
        if (movedMoreThan(touch, this, kEditSlop))
            watcher_.abandon();
        return;
    }
    if (isDragged_)
        dragTo(touch);
}

void CueSceneDetailView::dragTo(const Touch& touch)
{
    // Taking off half the size centres the pad under the finger: a pad 104 wide stands at x 148
    // for a touch at 200.
    const QPoint half(int(std::rint(width() / 2.0)), int(std::rint(height() / 2.0)));
    // Kept in the grid's coordinates, which stay put while pages scroll beneath. Page flips and
    // the target slot are worked out from this point, whereas move() below needs the page's
    // coordinates.
    if (QWidget* grid = gridView())
        pointInWindow_ = touch.locationInView(grid).toPoint() - half;
    if (parentWidget())
        move(touch.locationInView(parentWidget()).toPoint() - half);
    flipPageIfAtEdge();
    // Comes last because the grid reads pointInWindow_ and the scroll offset when it handles this.
    post(kIsReorderingNotification, this);
}

void CueSceneDetailView::flipPageIfAtEdge()
{
    ScrollView* area = scrollArea();
    if (!area || !parentWidget())
        return;
    const double now = ScreenTime::now();
    // At most one flip per pause, so a pad held at the edge leafs through single pages.
    if (lastScrollTime_ && now - *lastScrollTime_ < kFlipPause)
        return;
    const int pageWidth = parentWidget()->width();
    const int offset = area->contentOffset().x();
    const int contentWidth = area->contentSize().width();
    int target = offset;
    // With pages 1000 wide and content of 3000, a pad past x 900 flips from offset 1000 to 2000,
    // but not from 2000, as no page follows. To the left, the pad's corner must cross the edge
    // itself.
    if (pointInWindow_.x() > pageWidth - kFlipZone && offset + pageWidth <= contentWidth - pageWidth)
        target = offset + pageWidth;
    else if (pointInWindow_.x() < 0 && offset - pageWidth >= 0)
        target = offset - pageWidth;
    if (target == offset)
        return;
    area->setContentOffset(QPoint(target, 0), true);
    // Noted for real flips alone; pushing against the first or last page starts no pause.
    lastScrollTime_ = now;
}

void CueSceneDetailView::touchesEnded(const Touches& touches)
{
    if (isInLearnInputControlMode_)
        return;
    // Stops a hold that has not fired yet, so that it cannot lift the pad or open the menu after
    // the finger has gone.
    watcher_.abandon();
    nameButton_->setHighlighted(false);
    if (isInEditMode_) {
        watcher_.dropTouchDownTime();
        if (isDragged_) {
            isDragged_ = false;
            post(kFinishedReorderingNotification, this);
        }
        return;
    }
    const bool onName = nameButton_->frame().contains(touches.front().locationInView(this).toPoint());
    // A tap needs both ends on the name: the flag says the touch began there and no hold has
    // fired, the frame test says it ended there.
    if (nameTapPending_ && onName)
        showCueSceneDetails();
    nameTapPending_ = false;
    watcher_.dropTouchDownTime();
}

void CueSceneDetailView::touchesCancelled(const Touches&)
{
    if (isInLearnInputControlMode_)
        return;
    nameButton_->setHighlighted(false);
    watcher_.abandon();
    watcher_.dropTouchDownTime();
    nameTapPending_ = false;
    if (isInEditMode_ && isDragged_) {
        isDragged_ = false;
        if (ScrollView* area = scrollArea())
            area->setScrollEnabled(true);
        // A lifted pad has to land even when its touch is taken away, so the grid hears the same
        // message as after a drop.
        post(kFinishedReorderingNotification, this);
    }
}

void CueSceneDetailView::draw(QPainter& painter)
{
    if (showsBackground_) {
        const Image& box = images().cue_fadedbox();
        const QSizeF size = box.size();
        // The position comes from the image's own size, the drawn extent from the constants.
        // Rounding down keeps the corner on whole coordinates.
        const QRectF target(std::floor(width() / 2.0 - size.width() / 2),
            std::floor(height() / 2.0 - size.height() / 2 - kBackgroundLift), kBackgroundWidth, kBackgroundHeight);
        box.draw(painter, target);
    }
    if (isInLearnInputControlMode_ && cueLoaded_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::yellow, kLearnBorder));
        // Inset by half the pen's width of 2, which keeps the whole outline inside the button's
        // frame.
        painter.drawRoundedRect(QRectF(touchPad_->frame()).adjusted(1, 1, -1, -1), kLearnRadius, kLearnRadius);
    }
}

// The pad stands on a page, the page in the scrolling area's content, the area in the grid.
ScrollView* CueSceneDetailView::scrollArea() const
{
    // A missing link anywhere in the chain gives null, and callers then skip scrolling and page
    // flips.
    QWidget* page = parentWidget();
    QWidget* content = page ? page->parentWidget() : nullptr;
    return content ? qobject_cast<ScrollView*>(content->parentWidget()) : nullptr;
}

QWidget* CueSceneDetailView::gridView() const
{
    ScrollView* area = scrollArea();
    return area ? area->parentWidget() : nullptr;
}
