#pragma once

#include "patch/OutputChannelsTypeViewController.h"
#include "platform/uikit/TextField.h"
#include "widgets/QTXTouchStrip.h"

#include <memory>

class AlertScreen;
class Button;
struct ControllerState;
class GroupStartChannelViewController;
class OffsetMultiplyViewController;
class PatchedTrackPanel;
class PopoverHost;
class ResizeableGridView;

// The patch work of the track detail panel's buttons: clearing, paging and wiping the
// channel grid, the channel actions (previous / next), Offset and Multiply, the track type
// panel and the channel type picker; and the group toolbar's start channel. It acts on the
// panel's track and grid (or the shown group) and shows its popovers in the main window's
// one popover.
class TrackPatchPresenter : public OutputChannelsTypeDelegate, public TouchStripDelegate, private TextFieldDelegate {
public:
    // The group start channel acts on the state's selected group.
    TrackPatchPresenter(
        PopoverHost& popovers, AlertScreen& alerts, const ControllerState& state, PatchedTrackPanel& detail);
    ~TrackPatchPresenter() override;

    void clearAllChannels();
    void pageForward();
    void pageBack();
    void nextAction();
    void previousAction();
    void presentActionMenu(Button* sender);
    void offsetMultiply(Button* sender);
    void offsetMultiplyAction();
    void cancelOffsetMultiplyAction();
    void openTrackTypePanel(Button* sender);
    void channelTypeDialogue(int channel);
    void setGroupStartChannel(QWidget* anchor);
    void setGroupStartChannelAction();
    void cancelGroupStartChannelAction();

    void setChannelType(const std::shared_ptr<KVDMXChannel>& channel, int row, int value) override;
    void touchStripWipedRight(QTXTouchStrip* strip) override;
    void touchStripWipedLeft(QTXTouchStrip* strip) override;

    OffsetMultiplyViewController* offsetMultiplyViewController() const { return offsetMultiplyViewController_.get(); }
    OutputChannelsTypeViewController* channelsTypeViewController() const { return channelsTypeViewController_.get(); }
    GroupStartChannelViewController* groupStartViewController() const { return groupStartViewController_.get(); }

private:
    bool textFieldShouldChangeCharacters(
        TextField* field, int position, int length, const QString& replacement) override;
    bool textFieldShouldReturn(TextField* field) override;

    ResizeableGridView* grid() const;
    void page(int (*step)(int gridStart, int page));
    // The grid shows the track's new channels, scrolled to `start` when given.
    void showMovedPatch(std::optional<int> start);
    void postPatchChanged() const;
    void shiftGroup(const GroupPtr& group, int start) const;
    void presentInvalidChannel();
    bool groupStartShouldReturn(TextField* field);
    void present(std::shared_ptr<ViewController> content, const QSize& size, QWidget* anchor, int arrows);

    PopoverHost& popovers_;
    AlertScreen& alerts_;
    const ControllerState& state_;
    PatchedTrackPanel& detail_;
    std::shared_ptr<OffsetMultiplyViewController> offsetMultiplyViewController_;
    std::shared_ptr<OutputChannelsTypeViewController> channelsTypeViewController_;
    std::shared_ptr<GroupStartChannelViewController> groupStartViewController_;
};
