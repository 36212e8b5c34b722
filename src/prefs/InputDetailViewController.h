#pragma once

#include "platform/uikit/ViewController.h"
#include "screens/DMXInputMonitor.h"
#include "widgets/QTXTouchStrip.h"

#include <functional>
#include <memory>

class Button;
class DisabledView;
class GridView;
class InputItemViewSubController;

// "Input": the DMX input monitor's first screen. A grid of 30 input channels with paging, a
// button that records a cue from the input, and a cover while Art-Net or its input is off;
// touching a channel opens its detail.
class InputDetailViewController : public ViewController, public DMXInputMonitor, public TouchStripDelegate {
    Q_OBJECT
public:
    static constexpr QSize kPopoverSize{320, 400};

    explicit InputDetailViewController(QObject* parent = nullptr);
    ~InputDetailViewController() override;

    GridView* gridView();
    DisabledView* disabledView();
    InputItemViewSubController* channelDetail() const { return inputChannnelViewController_.get(); }

    // DMXInputMonitor.
    void setUniverseChannels(const std::shared_ptr<DMXChannelList>& channels) override;
    bool channelViewLoaded() const override { return channelViewLoaded_; }
    void setGridContent(const std::shared_ptr<DMXChannelList>& channels) override;
    void updateChannelDetail() override;
    void hideInputDetails() override;

    void setInputChannelViewLoaded() { channelViewLoaded_ = true; }
    void loadNextChannel();
    void loadPreviousChannel();
    void pageForward();
    void pageBackward();
    void touchStripWipedRight(QTXTouchStrip* strip) override;
    void touchStripWipedLeft(QTXTouchStrip* strip) override;
    // The create-cue button asks its delegate to record a new cue from the input.
    void setCreateCueFromInput(std::function<void()> createCueFromInput)
    {
        createCueFromInput_ = std::move(createCueFromInput);
    }
    void createCue();
    Button* createCueButton() const { return createCueButton_; }

    void viewWillAppear(bool animated) override;

protected:
    void loadView() override;

private:
    void channelSelectionDidChange(const std::shared_ptr<KVDMXChannel>& channel);
    void showChannel(int channel);
    void moveGrid(int startChannel);
    void showDisabledCover();

    std::shared_ptr<InputItemViewSubController> inputChannnelViewController_;
    std::shared_ptr<DMXChannelList> universeChannels_;
    GridView* gridView_ = nullptr;
    DisabledView* disabledView_ = nullptr;
    Button* createCueButton_ = nullptr;
    bool channelViewLoaded_ = false;
    std::function<void()> createCueFromInput_;
};
