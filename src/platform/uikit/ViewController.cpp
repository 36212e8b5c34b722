/*
 * Makes its view on first request, with loadView() before viewDidLoad(), and deletes the view when
 * the controller goes.
 */
#include "platform/uikit/ViewController.h"

namespace {
constexpr QSize defaultViewSize(320, 480);
}

ViewController::ViewController(QObject* parent)
    : QObject(parent)
{
}

ViewController::~ViewController()
{
    delete view_.data();
}

View* ViewController::view()
{
    if (!view_) {
        loadView();
        // An override of loadView() may set no view; an empty one of 320 by 480 then stands in, so
        // viewDidLoad() finds a view.
        if (!view_)
            setView(new View(QRect(QPoint(0, 0), defaultViewSize)));
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView()
{
    setView(new View(QRect(QPoint(0, 0), defaultViewSize)));
}

void ViewController::setView(View* view)
{
    view_ = view;
}

void ViewController::setContentSizeForViewInPopover(const QSize& size)
{
    contentSize_ = size;
    emit contentSizeChanged();
}
