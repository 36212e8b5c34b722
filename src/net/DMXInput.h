#pragma once

#include "core/DmxFrame.h"
#include "core/KVDMXChannel.h"
#include "net/ARTNETMasterNode.h"

#include <QString>

#include <memory>

class DMXInputMonitor;
class QTXOstrellaCue;
class Timer;
struct Notification;

// What the DMX input side needs of the application controller.
class DMXInputOwner {
public:
    virtual ~DMXInputOwner() = default;
    virtual ARTNETMasterNode* artnetMasterNode() const = 0;
    // The next free default cue name ("Cue 4", ...).
    virtual QString nextDefaultCueName() const = 0;
    // Adds the cue to the show, replacing a cue of the same name.
    virtual void addCueScene(const std::shared_ptr<QTXOstrellaCue>& cue) = 0;
};

// The application controller's share of Art-Net DMX input: the input frame and the 512
// channel objects the monitor shows, the monitor's refresh timer, and cues recorded from the
// input. It is the Art-Net node's delegate. Main thread only.
class DMXInput : public ARTNETMasterNodeDelegate {
public:
    static constexpr double refreshSeconds = 1.0 / 12;

    explicit DMXInput(DMXInputOwner& owner);
    ~DMXInput() override;
    DMXInput(const DMXInput&) = delete;
    DMXInput& operator=(const DMXInput&) = delete;

    void setMonitor(DMXInputMonitor* monitor) { monitor_ = monitor; }
    const DmxFrame& dmxInputData() const { return dmxInputData_; }
    const std::shared_ptr<DMXChannelList>& inputChannels() const { return inputChannels_; }

    // Takes the node's input buffer in and shows it.
    void displayInputInfo() override;
    void inputDataDidUpdate(const Notification& notification);
    void resetInputTimer();
    void stopInputTimer();
    void updateInputData();
    // Records the input as a new cue of type 1, named by the notification's object when it
    // is a text (a null notification: the monitor's own button).
    void buildCueSceneForRecordedInput(const Notification* notification);
    // Records the input into the cue under the user information's "item", keeping its name
    // and type; true when a cue was given the input (the output is then to be rebuilt).
    bool reRecordInputForCue(const Notification& notification);

private:
    ARTNETMasterNode* connectedNode() const;

    DMXInputOwner& owner_;
    DMXInputMonitor* monitor_ = nullptr;
    DmxFrame dmxInputData_{};
    std::shared_ptr<DMXChannelList> inputChannels_;
    std::shared_ptr<Timer> inputTimer_;
};
