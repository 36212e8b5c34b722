/*
 * Builds the tap pad's view tree: a plain root view with the pad covering it, both at the fixed
 * popover size and both stretching with their container.
 */
#include "audio/screens/BPMTapViewController.h"

#include "platform/uikit/Autoresizing.h"

BPMTapViewController::BPMTapViewController(Clock& clock, QObject* parent)
    : ViewController(parent)
    , clock_(clock)
{
}

QSize BPMTapViewController::contentSizeForViewInPopover() const
{
    // The view keeps the size it is built with.
    return kSize;
}

void BPMTapViewController::loadView()
{
    // The root owns the pad as its child.
    auto* root = new View(QRect(QPoint(0, 0), kSize));
    root->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    tapView_ = new BPMTapView(root->bounds(), root, clock_);
    tapView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    setView(root);
}
