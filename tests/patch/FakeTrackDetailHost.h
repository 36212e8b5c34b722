#pragma once

#include "patch/TrackDetailHost.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/View.h"

#include <QRect>
#include <QString>

#include <optional>

// The window as the track detail panel sees it: a root view with the main controls under a
// toolbar's height, the toolbar's arrows and action button, and a record of the parts held
// against rotation, the toolbar's item set and the track title, shown or faded.
class FakeTrackDetailHost final : public TrackDetailHost {
public:
    static constexpr QRect kRootFrame{0, 0, 1024, 768};
    static constexpr QRect kMainControlsFrame{0, 44, 1024, 724};

    FakeTrackDetailHost()
    {
        controls.setParent(&root);
        controls.setFrame(kMainControlsFrame);
        arrows.insertSegment(QStringLiteral("up"), 0);
        arrows.insertSegment(QStringLiteral("down"), 1);
        arrows.setMomentary(true);
    }

    void placeTrackDetail(View* panel) override { panel->setParent(&root); }
    View* mainControls() override { return &controls; }
    void holdTrackDetail(RotatingScreen* panel, RotatingScreen* channels) override
    {
        heldPanel = panel;
        heldChannels = channels;
    }
    void showTrackDetailItems() override { trackDetailItemsShown = true; }
    bool showsTrackDetailItems() const override { return trackDetailItemsShown; }
    SegmentedControl* trackArrows() const override { return const_cast<SegmentedControl*>(&arrows); }
    Button* trackDetailActionButton() const override { return const_cast<Button*>(&actionButton); }
    void fadeTrackTitle(Animation&, bool shown) override { titleFadedIn = shown; }

    // What the main window's screen does with the toolbar and title.
    void showMasterItems() { trackDetailItemsShown = false; }
    void setTrackTitle(const QString& title) { trackTitle = title; }

    View root{kRootFrame};
    View controls;
    SegmentedControl arrows;
    Button actionButton;
    RotatingScreen* heldPanel = nullptr;
    RotatingScreen* heldChannels = nullptr;
    bool trackDetailItemsShown = false;
    // The last fade asked between the title and the mode selector, if any.
    std::optional<bool> titleFadedIn;
    QString trackTitle;
};
