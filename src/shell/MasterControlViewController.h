#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/ViewController.h"
#include "shell/PageControl.h"
#include "show/ShowTypes.h"
#include "widgets/RotatingScreen.h"

#include <QLatin1String>
#include <QPointer>

class CueGrid;
class MasterControlView;
class MixerView;

// Who hears the cue page control's page changes.
class MasterControlDelegate {
public:
    virtual ~MasterControlDelegate() = default;
    virtual void changePage(PageControl* pageControl) = 0;
};

// Owns the master control view under the master toolbar: builds its four panes with their
// backgrounds and the cue page control, keeps the pane flags in step with the view and the
// settings store (so the next launch restores the panes), shows, hides and maximises the cue
// pane and the left pane, and fits the cue grid and the mixer to the orientation. The cue
// grid is the bottom pane's first subview, the mixer the centre pane's second; either may be
// missing, and the steps that need it are then skipped.
class MasterControlViewController : public ViewController, public RotatingScreen {
    Q_OBJECT
public:
    static constexpr QLatin1String kLeftControlPaneVisibleKey{"LeftControlPaneVisible"};
    static constexpr QLatin1String kBottomControlPaneVisibleKey{"BottomControlPaneVisible"};
    static constexpr QLatin1String kCuesViewMaximizedKey{"QTCuesViewMaximized"};
    static constexpr double kPaneAnimation = 0.3;
    static constexpr int kPortraitMixerColumns = 6;
    static constexpr int kLandscapeMixerColumns = 8;

    explicit MasterControlViewController(QObject* parent = nullptr);

    // The shelf the cue pages stand on: the bottom pane's background.
    static Image shelfPattern();
    // The cue pages' place in the bottom pane: above the page control, so that nothing lies
    // over them and a page turn can copy what is on screen.
    static QRect cuePagesFrame(const QRect& bottomBounds);

    MasterControlView* masterControlView();

    bool showingLeftView() const { return showingLeftView_; }
    bool showingBottomView() const { return showingBottomView_; }
    bool maximizedBottomView() const { return maximizedBottomView_; }
    // Each stores the controller's flag and the view's; neither lays out.
    void setShowingLeftView(bool showing);
    void setShowingBottomView(bool showing);
    void setMaximizedBottomView(bool maximized);

    MasterControlDelegate* delegate() const { return delegate_; }
    void setDelegate(MasterControlDelegate* delegate) { delegate_ = delegate; }
    const TrackItem& currentSelectedItemForEdit() const { return currentSelectedItemForEdit_; }
    void setCurrentSelectedItemForEdit(TrackItem item) { currentSelectedItemForEdit_ = std::move(item); }
    int pasteType() const { return pasteType_; }
    void setPasteType(int type) { pasteType_ = type; }
    PageControl* cueScenePageControl() const { return cueScenePageControl_; }

    // The contents found by position, when they are there.
    MixerView* mixer();
    CueGrid* cueGrid();

    void removeEmptyLabels();
    void changePage();
    // Fits the panes, the cue grid and the mixer to the present orientation.
    void forceInterfaceOrientation();
    void hideBottom();
    void maximizeBottom(bool maximize, bool animate);
    void toggleBottom(bool show, bool animate);
    void toggleLeftView(bool show, bool animate);

    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const { return true; }
    void willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(InterfaceOrientation orientation) override;

protected:
    void loadView() override;

private:
    void fitGridAndMixer(bool portrait, float paneHeight);
    void fitMaximizedGrid(bool portrait, float height, bool layOut);
    void syncPages();

    bool showingLeftView_ = false;
    bool showingBottomView_ = false;
    bool maximizedBottomView_ = false;
    int pasteType_ = 0;
    TrackItem currentSelectedItemForEdit_;
    QPointer<PageControl> cueScenePageControl_;
    MasterControlDelegate* delegate_ = nullptr;
};
