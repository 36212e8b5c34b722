/*
 * Creates, shows and removes the one cover flow view, either full screen over the main window or
 * on an external display. Calls from the controller are passed to the view while there is one and
 * otherwise do nothing or return a neutral value. In the other direction the view asks this class,
 * as its delegate, for pictures and counts and reports selections, which go on to the commands
 * object. Because animations, the window and the external display can all outlast a view, view_ is
 * a guarded pointer and is checked before use.
 */
#include "cues/CoverFlowPresenter.h"

#include "core/ControllerState.h"
#include "core/CoverFlowCommands.h"
#include "core/FullscreenPasscode.h"
#include "cues/CoverFlowHost.h"
#include "cues/CoverFlowTileCache.h"
#include "cues/CoverFlowView.h"
#include "cues/CuePictureFiles.h"
#include "cues/ExternalDisplay.h"
#include "cues/GuiScreenList.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/PasswordStore.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "show/SettingsKeys.h"

namespace {
// The picture of a cue without one of its own, by cue type.
QString resourcePictureName(const QTXOstrellaCue& cue)
{
    // A cue without a type is treated as one made from tracks.
    switch (cue.cueType().value_or(QTXOstrellaCue::FromTracks)) {
    case QTXOstrellaCue::FromTracks:
    case QTXOstrellaCue::Frozen:
        return QStringLiteral("coverflow_tracks.png");
    case QTXOstrellaCue::FromDMXInput:
    case QTXOstrellaCue::VisualizerData:
        return QStringLiteral("coverflow_input.png");
    default:
        return QStringLiteral("cue_generic.png");
    }
}

// Scales about the centre, so the view grows or shrinks in place. Opening starts from this frame
// and closing ends on it.
QRect zoomed(const QRect& bounds)
{
    const QSize size(qRound(bounds.width() * CoverFlowPresenter::kZoomedScale),
        qRound(bounds.height() * CoverFlowPresenter::kZoomedScale));
    QRect frame(QPoint(), size);
    frame.moveCenter(bounds.center());
    return frame;
}
} // namespace

CoverFlowPresenter::CoverFlowPresenter(CoverFlowHost& window, CoverFlowCommands& commands, const ControllerState& state)
    : window_(window)
    , commands_(commands)
    , state_(state)
    , passwords_(&PasswordStore::standard())
{
    setScreenList(std::make_unique<GuiScreenList>([this] { return consoleScreen(); }));
}

CoverFlowPresenter::~CoverFlowPresenter()
{
    // The external display goes first: its hooks call into this object and it holds a reference to
    // the screen list. A view already deleted along with its parent reads as null below, and
    // deleting null does nothing.
    external_.reset();
    delete view_.data();
}

void CoverFlowPresenter::setScreenList(std::unique_ptr<ExternalScreenList> screens)
{
    // The old display refers to the old list, so it has to go before the list is replaced.
    external_.reset();
    screens_ = std::move(screens);
    // Both callbacks use external_, which is null until the last statement here, so a list must
    // not call them while they are being set.
    screens_->setChanged([this] { updateExternalScreen(); });
    screens_->setModeChanged([this] { external_->updateExistingExternalScreen(); });
    external_ = std::make_unique<ExternalDisplay>(*screens_,
        ExternalDisplay::Hooks{
            [this] { commands_.dropCoverFlow(); }, [this](View* externalView) { buildTVCoverFlow(externalView); }});
}

QScreen* CoverFlowPresenter::consoleScreen() const
{
    // Asked anew at each call, so the answer follows the window when it moves to another screen.
    const View* parent = window_.coverFlowParent();
    return parent ? parent->window()->screen() : nullptr;
}

CoverFlowView* CoverFlowPresenter::view() const
{
    return view_;
}

bool CoverFlowPresenter::hasCoverFlow() const
{
    return view_ != nullptr;
}

bool CoverFlowPresenter::isShown() const
{
    // Having a view is not enough: closeFullScreen keeps it alive until its fade has finished.
    return view_ && (state_.inCoverFlowMode || hasExternalView());
}

bool CoverFlowPresenter::isTVStyle() const
{
    return view_ && view_->isTVStyle();
}

bool CoverFlowPresenter::hasExternalView() const
{
    return external_->view() != nullptr;
}

void CoverFlowPresenter::setSelectedCueIndex(int index)
{
    if (view_)
        view_->setSelectedCueIndex(index);
}

void CoverFlowPresenter::animateToIndex(int index, bool shouldSelect)
{
    if (view_)
        view_->animateToIndex(index, shouldSelect);
}

void CoverFlowPresenter::scrollWithOffset(float offset, bool shouldSelect)
{
    if (view_)
        view_->scrollWithOffset(offset, shouldSelect);
}

void CoverFlowPresenter::unlockCoverFlow()
{
    if (view_)
        view_->unlockCoverFlow();
}

void CoverFlowPresenter::setBlackoutLabelHidden(bool hidden)
{
    if (view_)
        view_->boLabel()->setHidden(hidden);
}

bool CoverFlowPresenter::lockIsSet() const
{
    // Both are needed: with the setting on but no passcode stored, the cover flow opens without a
    // lock.
    return UserDefaults::standard().boolForKey(SettingsKey::FSUsePassword) && FullscreenPasscode(*passwords_).isSet();
}

// The lock face is chosen once, when the view is made.
CoverFlowView* CoverFlowPresenter::makeView(const QRect& frame, const Start& start, bool lockable, View* parent)
{
    CoverFlowView::PasscodeCheck check;
    // The check captures the password store, not this presenter, and reads the passcode at each
    // entry. An empty check means no lock.
    if (lockable && lockIsSet())
        check = [passwords = passwords_](
                    const QString& entered) { return FullscreenPasscode(*passwords).matches(entered); };
    auto* view = new CoverFlowView(frame, std::move(check), parent);
    view->setDelegate(this);
    view->setOffset(start.offset);
    view->setSelectedIndex(start.selectedIndex);
    view->textLabel()->setText(start.name);
    view->boLabel()->setHidden(start.blackoutLabelHidden);
    view->show();
    view->raise();
    view->layoutSubviews();
    return view;
}

void CoverFlowPresenter::openFullScreen(const Start& start, std::function<void()> entered)
{
    View* parent = window_.coverFlowParent();
    const QRect bounds = parent->rect();
    // view_ is overwritten, not removed, so an earlier cover flow has to be gone by now. The
    // parent must exist, as its bounds are the frame the view shrinks to while it fades in.
    view_ = makeView(zoomed(bounds), start, true, parent);
    view_->setAlpha(0.0);
    // Held before the animation starts, so the window cannot rotate away from the bounds it is
    // heading for.
    window_.holdCoverFlow(this);
    Animation(kEnterSeconds).frame(view_, bounds).alpha(view_, 1.0).commit(std::move(entered));
}

void CoverFlowPresenter::closeFullScreen(std::function<void()> exited)
{
    // With nothing to close, the callback still runs, at once, so a caller waiting for it is not
    // left hanging.
    if (!view_) {
        exited();
        return;
    }
    QPointer<CoverFlowView> leaving = view_;
    const QRect target = zoomed(leaving->frame());
    Animation(kExitSeconds)
        .frame(leaving, target)
        .alpha(leaving, 0.0)
        .commit([this, leaving, exited = std::move(exited)] {
            // Another cover flow may have taken view_ during the fade, and that one must stay. If
            // the leaving view was deleted meanwhile and none replaced it, both pointers are null
            // and equal, and the window's hold is still released.
            if (leaving == view_)
                removeCoverFlow();
            exited();
        });
}

// The view goes on a later pass: the corner button that asked for it may still be in its
// signal.
void CoverFlowPresenter::removeCoverFlow()
{
    if (view_) {
        // Until the deferred deletion the view still exists, so it is cut off from this presenter
        // and hidden now. Clearing view_ makes hasCoverFlow false at once.
        view_->setDelegate(nullptr);
        view_->hide();
        view_->deleteLater();
        view_ = nullptr;
    }
    // Runs without a view too, so the window can rotate again even if the view was deleted
    // elsewhere.
    window_.holdCoverFlow(nullptr);
}

void CoverFlowPresenter::setMainControlsHidden(bool hidden)
{
    // Changes only the opacity through the host; the controls are not removed.
    window_.setMainControlsAlpha(hidden ? 0.0 : 1.0);
}

void CoverFlowPresenter::buildTVCoverFlow(View* externalView)
{
    // Made without a passcode check, whatever the settings say. The mask below lets the view
    // follow later size changes of the external view.
    view_ = makeView(externalView->rect(), commands_.start(), false, externalView);
    view_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    view_->setTVStyle(true);
}

void CoverFlowPresenter::buildExternalCoverFlow(const Start&)
{
    // Without an external view nothing is built and the window's hold stays as it was.
    if (View* externalView = external_->view()) {
        buildTVCoverFlow(externalView);
        window_.holdCoverFlow(this);
    }
}

void CoverFlowPresenter::setCueName(const QString& name)
{
    if (view_)
        view_->textLabel()->setText(name);
}

int CoverFlowPresenter::middleIndex() const
{
    // Returns -1 without a view, which no tile has as its index.
    return view_ ? view_->middleIndex() : -1;
}

void CoverFlowPresenter::reloadImageAtIndex(int index)
{
    if (view_)
        view_->reloadImageAtIndex(index);
}

void CoverFlowPresenter::resetCache()
{
    if (view_)
        view_->resetCache();
}

void CoverFlowPresenter::updateExternalScreen()
{
    external_->updateExternalScreen();
}

void CoverFlowPresenter::tvOutSafeModeChanged()
{
    external_->safeModeChanged();
}

void CoverFlowPresenter::tearDownExternalScreen()
{
    if (external_->isConnected())
        external_->tearDown();
}

void CoverFlowPresenter::flowCoverDidChangeIndex(int index)
{
    commands_.didChangeIndex(index);
}

void CoverFlowPresenter::exitFlowCoverMode()
{
    commands_.exitFlowCoverMode();
}

void CoverFlowPresenter::flowCoverDidSelect(int index)
{
    commands_.didSelect(index);
}

QImage CoverFlowPresenter::flowCoverPicture(int index)
{
    // Three cases: an index without a cue gives a null image, a cue without a picture of its own
    // gets the stock one for its type, and only the rest go to the picture files for a square
    // thumbnail of tile size.
    const CuePtr cue = commands_.cueAt(index);
    if (!cue)
        return {};
    if (!CuePictureFiles::hasPicture(*cue))
        return Image::named(resourcePictureName(*cue)).pixels();
    return CuePictureFiles(DataHome::standard())
        .squareThumbnail(*cue, CoverFlowTileCache::kTileSize, CuePictureFiles::kSquare256);
}

int CoverFlowPresenter::flowCoverNumberImages()
{
    return commands_.numberOfImages();
}
