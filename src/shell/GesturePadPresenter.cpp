/*
 * Puts the gesture pad over the root view and takes it away again, passing captions and cue
 * details to it in between. A non-null gestureViewController_ is what marks the pad as open: the
 * two setters drop their data without it. Opening creates a fresh controller and navigation stack
 * each time, so nothing carries over from an earlier pad.
 */
#include "shell/GesturePadPresenter.h"

#include "cues/GesturePadPicture.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/View.h"
#include "shell/FullScreenGestureViewController.h"
#include "widgets/PopoverHost.h"

#include <QCoreApplication>

GesturePadPresenter::GesturePadPresenter(PopoverHost& popovers, View& root, std::function<void()> showSelectedCue)
    : popovers_(popovers)
    , root_(root)
    , showSelectedCue_(std::move(showSelectedCue))
{
}

GesturePadPresenter::~GesturePadPresenter() = default;

void GesturePadPresenter::gesturePanelOpen()
{
    if (popovers_.isPopoverVisible())
        popovers_.dismiss(true);
    gestureViewController_ = std::make_shared<FullScreenGestureViewController>();
    auto* done = new BarButtonItem(LocalizedStrings::localizedString(QStringLiteral("Done")),
        BarButtonItem::Style::Done, gestureViewController_.get());
    // The item itself is the connection's context, so the connection ends when the item is
    // destroyed with the pad.
    QObject::connect(done, &BarButtonItem::triggered, done, [this] { cancelGesturePanel(); });
    gestureViewController_->navigationItem().setRightBarButtonItem(done);
    // Its Help item does nothing: the console has no help for the pad.
    gestureViewController_->navigationItem().setLeftBarButtonItem(
        new BarButtonItem(LocalizedStrings::localizedString(QStringLiteral("Help")), BarButtonItem::Style::Plain,
            gestureViewController_.get()));
    gestureNavViewController_ = std::make_shared<NavigationController>(gestureViewController_);
    QWidget* sheet = gestureNavViewController_->view();
    View* root = &root_;
    // setParent hides a widget, so show has to come after it; raise then puts the pad above the
    // root's other children.
    sheet->setParent(root);
    sheet->setGeometry(root->rect());
    sheet->show();
    sheet->raise();
    // Comes last, because cue details that arrive through setCueInfo before the controller exists
    // would be dropped.
    showSelectedCue_();
}

// The views go with their controllers on a later pass: the Done button that closes the pad is
// one of them.
void GesturePadPresenter::cancelGesturePanel()
{
    // A second call finds the pointer empty and does nothing.
    if (!gestureNavViewController_)
        return;
    gestureNavViewController_->view()->hide();
    // The queued call owns both controllers until the event loop reaches it. Its context is the
    // application, so it does not depend on this presenter still being there.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [pad = std::move(gestureViewController_), navigation = std::move(gestureNavViewController_)] {},
        Qt::QueuedConnection);
    gestureViewController_.reset();
    gestureNavViewController_.reset();
}

void GesturePadPresenter::setGestureCommandName(const QString& name)
{
    if (gestureViewController_)
        gestureViewController_->setGestureCommandName(name);
}

void GesturePadPresenter::setCueInfo(const QString& name, const CuePtr& cue, const QString& count)
{
    if (!gestureViewController_)
        return;
    // Without a cue the picture is a null image, while the name and count are still shown.
    const QImage picture = cue ? GesturePadPicture(DataHome::standard()).forCue(*cue) : QImage();
    gestureViewController_->setCueName(name, Image(picture), count);
}
