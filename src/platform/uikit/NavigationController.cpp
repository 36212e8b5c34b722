#include "platform/uikit/NavigationController.h"

#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/NavigationBar.h"

namespace {
constexpr double kSlideDuration = 0.3;
}

NavigationController::NavigationController(std::shared_ptr<ViewController> root, QObject* parent)
    : ViewController(parent)
{
    stack_.push_back(std::move(root));
    stack_.back()->navigationController_ = this;
    connect(stack_.back().get(), &ViewController::contentSizeChanged, this, &ViewController::contentSizeChanged);
}

NavigationController::~NavigationController()
{
    // The screens' views live in this stack's view, popped ones too; hand them back before it
    // goes.
    for (auto& controller : stack_) {
        if (controller->navigationController_ == this)
            controller->navigationController_ = nullptr;
        handBackView(*controller);
    }
    for (const std::weak_ptr<ViewController>& popped : popped_) {
        if (const std::shared_ptr<ViewController> controller = popped.lock())
            handBackView(*controller);
    }
}

// A screen that has since joined another stack keeps its view there.
void NavigationController::handBackView(ViewController& controller)
{
    const QWidget* container = isViewLoaded() ? view() : nullptr;
    if (container && controller.isViewLoaded() && controller.view()->parentWidget() == container)
        controller.view()->setParent(nullptr);
}

std::shared_ptr<ViewController> NavigationController::takeTop()
{
    std::shared_ptr<ViewController> popped = std::move(stack_.back());
    stack_.pop_back();
    popped->navigationController_ = nullptr;
    std::erase_if(popped_, [](const std::weak_ptr<ViewController>& gone) { return gone.expired(); });
    popped_.push_back(popped);
    return popped;
}

void NavigationController::loadView()
{
    auto* container = new View(QRect(0, 0, 320, 480));
    bar_ = new NavigationBar(container);
    bar_->setFrame(QRect(0, 0, container->width(), NavigationBar::kHeight));
    bar_->setAutoresizingMask(Autoresizing::FlexibleWidth);
    connect(bar_, &NavigationBar::backTapped, this, [this] { popViewController(true); });
    setView(container);
    show(stack_.back().get(), nullptr, 0, false);
}

NavigationBar* NavigationController::navigationBar()
{
    view();
    return bar_;
}

ViewController* NavigationController::topViewController() const
{
    return stack_.empty() ? nullptr : stack_.back().get();
}

QRect NavigationController::contentFrame() const
{
    const int top = barHidden_ ? 0 : NavigationBar::kHeight;
    const QWidget* container = const_cast<NavigationController*>(this)->view();
    return QRect(0, top, container->width(), container->height() - top);
}

void NavigationController::setNavigationBarHidden(bool hidden)
{
    barHidden_ = hidden;
    navigationBar()->setVisible(!hidden);
    if (ViewController* top = topViewController())
        top->view()->setFrame(contentFrame());
    emit contentSizeChanged();
}

QSize NavigationController::contentSizeForViewInPopover() const
{
    const ViewController* top = topViewController();
    const QSize own = ViewController::contentSizeForViewInPopover();
    if (!top || !top->contentSizeForViewInPopover().isValid())
        return own;
    const int bar = barHidden_ ? 0 : NavigationBar::kHeight;
    return top->contentSizeForViewInPopover() + QSize(0, bar);
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (isViewLoaded())
        topViewController()->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    if (isViewLoaded())
        topViewController()->viewDidDisappear(animated);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    ViewController* outgoing = topViewController();
    controller->navigationController_ = this;
    connect(controller.get(), &ViewController::contentSizeChanged, this, &ViewController::contentSizeChanged,
        Qt::UniqueConnection);
    stack_.push_back(std::move(controller));
    if (isViewLoaded())
        show(stack_.back().get(), outgoing, 1, animated);
    emit contentSizeChanged();
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    if (stack_.size() < 2)
        return nullptr;
    std::shared_ptr<ViewController> popped = takeTop();
    disconnect(popped.get(), nullptr, this, nullptr);
    if (isViewLoaded())
        show(stack_.back().get(), popped.get(), -1, animated);
    emit contentSizeChanged();
    return popped;
}

void NavigationController::popToRootViewController(bool animated)
{
    while (stack_.size() > 2) {
        const std::shared_ptr<ViewController> popped = takeTop();
        if (popped->isViewLoaded())
            popped->view()->hide();
    }
    popViewController(animated);
}

void NavigationController::refreshBar()
{
    NavigationItem* below = stack_.size() > 1 ? &stack_[stack_.size() - 2]->navigationItem() : nullptr;
    bar_->showItems(&stack_.back()->navigationItem(), below);
}

// direction: 1 push (incoming from the right), -1 pop (outgoing to the right), 0 none.
void NavigationController::show(ViewController* incoming, ViewController* outgoing, int direction, bool animated)
{
    View* container = view();
    View* in = incoming->view();
    const QRect frame = contentFrame();
    in->setParent(container);
    in->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    bar_->raise();
    disconnect(&incoming->navigationItem(), &NavigationItem::changed, this, nullptr);
    connect(&incoming->navigationItem(), &NavigationItem::changed, this, [this] { refreshBar(); });
    refreshBar();

    if (outgoing)
        outgoing->viewWillDisappear(animated);
    incoming->viewWillAppear(animated);
    QPointer<View> out = outgoing ? outgoing->view() : nullptr;
    in->setFrame(frame.translated(direction * frame.width(), 0));
    in->show();
    Animation slide(animated ? kSlideDuration : 0.0);
    slide.frame(in, frame);
    if (out)
        slide.frame(out, frame.translated(-direction * frame.width(), 0));
    QPointer<ViewController> inGuard(incoming);
    QPointer<ViewController> outGuard(outgoing);
    slide.commit([inGuard, outGuard, out, animated] {
        if (out)
            out->hide();
        if (outGuard)
            outGuard->viewDidDisappear(animated);
        if (inGuard)
            inGuard->viewDidAppear(animated);
    });
}
