#pragma once

#include "mixer/ChannelMapHost.h"
#include "widgets/ModalHost.h"

class AlertScreen;
struct ControllerState;
class View;

// The patch editor's side of the track strip's channel map page, fixture open modal and Next:
// the page and the browser come from the patch editor, the modal sits over the window.
class PatchChannelMapHost : public ChannelMapHost {
public:
    PatchChannelMapHost(View& window, AlertScreen& alerts, ControllerState& state);

    std::shared_ptr<ViewController> makeChannelMapPage() override;
    void setChannelMapTrack(ViewController& page, const TrackPtr& track) override;
    void showChannelMapContent(ViewController& page, const TrackPtr& track) override;
    bool movePatchToNextSpan(QTXOstrellaOutTrack& track) override;
    std::shared_ptr<ViewController> makeFixtureOpenLevel() override;
    void presentModal(std::shared_ptr<ViewController> screen) override;
    void dismissModal() override;
    ModalHost& modal() { return modal_; }

private:
    AlertScreen& alerts_;
    ControllerState& state_;
    ModalHost modal_;
};
