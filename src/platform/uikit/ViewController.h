#pragma once

#include "platform/uikit/NavigationItem.h"
#include "platform/uikit/View.h"

#include <QObject>
#include <QPointer>
#include <QSize>

class NavigationController;

// A screen: it makes its view on first use (loadView, then viewDidLoad), hears when it
// appears and disappears, and tells a navigation stack or a popover what to show around it.
// Screens are shared (std::shared_ptr) between their owner and the stack or popover that
// shows them; the view goes with the screen.
class ViewController : public QObject {
    Q_OBJECT
public:
    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    View* view();
    bool isViewLoaded() const { return !view_.isNull(); }

    QString title() const { return navigationItem_.title(); }
    void setTitle(const QString& title) { navigationItem_.setTitle(title); }
    NavigationItem& navigationItem() { return navigationItem_; }

    // The size the screen asks for inside a popover; invalid when it asks for none.
    virtual QSize contentSizeForViewInPopover() const { return contentSize_; }
    void setContentSizeForViewInPopover(const QSize& size);

    NavigationController* navigationController() const { return navigationController_; }

    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}

signals:
    void contentSizeChanged();

protected:
    // Makes the view; the default is a plain view of 320 × 480.
    virtual void loadView();
    virtual void viewDidLoad() {}
    void setView(View* view);

private:
    friend class NavigationController;
    QPointer<View> view_;
    NavigationItem navigationItem_;
    QSize contentSize_;
    NavigationController* navigationController_ = nullptr;
};
