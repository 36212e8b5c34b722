#pragma once

#include "net/ARTNETMasterNode.h"
#include "show/DMXChannelList.h"
#include "show/DmxFrame.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DMXInputMonitor;
class QTXOstrellaCue;
class Timer;
struct Notification;

// What recording from the input needs of the application controller.
struct DMXInputCues {
    // The next free default cue name ("Cue 4", ...).
    std::function<QString()> nextDefaultCueName;
    // Adds the cue to the show, replacing a cue of the same name.
    std::function<void(const std::shared_ptr<QTXOstrellaCue>&)> addCueScene;
};

// The application controller's share of Art-Net DMX input: it fills the controller's input
// frame and the 512 channel objects the monitor shows, runs the monitor's refresh timer, and
// records cues from the input. It is the Art-Net node's delegate. Main thread only.
class DMXInput : public ARTNETMasterNodeDelegate {
public:
    static constexpr double kRefreshSeconds = 1.0 / 12;

    // `node` is the controller's slot for its node, which may be empty or change.
    DMXInput(const std::shared_ptr<ARTNETMasterNode>& node, DmxFrame& dmxInputData,
        std::shared_ptr<DMXChannelList>& inputChannels, DMXInputCues cues);
    ~DMXInput() override;
    DMXInput(const DMXInput&) = delete;
    DMXInput& operator=(const DMXInput&) = delete;

    void setMonitor(DMXInputMonitor* monitor) { monitor_ = monitor; }

    // Takes the node's input buffer in and shows it.
    void displayInputInfo() override;
    void inputDataDidUpdate();
    void resetInputTimer();
    void stopInputTimer();
    void updateInputData();
    // Records the input as a new cue of type 1, named by the notification's object when it
    // is a text (a null notification: the monitor's own button).
    void buildCueSceneForRecordedInput(const std::optional<QString>& name = std::nullopt);
    // Records the input into the cue under the user information's "item", keeping its name
    // and type; true when a cue was given the input (the output is then to be rebuilt).
    bool reRecordInputForCue(const Notification& notification);

private:
    ARTNETMasterNode* connectedNode() const;

    const std::shared_ptr<ARTNETMasterNode>& node_;
    DmxFrame& dmxInputData_;
    std::shared_ptr<DMXChannelList>& inputChannels_;
    DMXInputCues cues_;
    DMXInputMonitor* monitor_ = nullptr;
    std::shared_ptr<Timer> inputTimer_;
};
