#pragma once

#include "platform/foundation/Topic.h"
#include "platform/uikit/AlertView.h"
#include "prefs/PrefsTableViewController.h"
#include "remote/MIDICommandEntries.h"
#include "remote/MIDIMaps.h"

#include <functional>
#include <memory>

class InputControlMap;
class PrefsViewSubController;

// "MIDI Input": Show Control and voice input on and off, the device id and listen channel
// pickers, the selected map, the map options, the console commands with what each has
// learned and a Learn button, and the reset of the maps.
class RCMidiViewController : public PrefsTableViewController, public AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kResetAlertTag = 1011;
    static constexpr Topic<NoPayload> kMscChoiceDidChangeNotification{"MIDIMSCChoiceDidChange"};
    static constexpr Topic<NoPayload> kVoiceChoiceDidChangeNotification{"MIDIVoiceChoiceDidChange"};
    static constexpr int kCommandSection = 2;

    explicit RCMidiViewController(QObject* parent = nullptr);
    ~RCMidiViewController() override;

    // Whether MIDI input is there to learn from (a source online or in use, or the accessory).
    void setMIDIAvailability(std::function<bool()> available) { midiAvailable_ = std::move(available); }
    const MIDICommandEntries::List& midiGlobalsMap() const { return midiGlobalsMap_; }
    std::shared_ptr<InputControlMap> controlMapInLearn() const { return controlMapInLearn_; }

    int numberOfSections() const override { return 3; }
    int numberOfRows(int section) const override;
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    QString titleForFooter(int section) const override;
    bool canSelectRow(int section, int row) const override;
    void didSelectRow(int section, int row) override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The commands' Learn buttons and the navigation bar's "Reset".
    void learnMIDIcommand(int row);
    void resetMIDIMap();
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;

    // The rows take what the selected map's file has learned.
    void updateGlobalMIDIData();

private:
    void reloadGlobalMIDIData(const std::shared_ptr<MIDIMessageMap>& globals);
    void enableSwitch(const QString& key, bool on, std::optional<Topic<NoPayload>> topic, bool onlyOnChange);
    void pushPicker(const QString& title, int type);
    bool midiAvailable() const;

    MIDICommandEntries::List midiGlobalsMap_;
    std::shared_ptr<InputControlMap> controlMapInLearn_;
    std::function<bool()> midiAvailable_;
    std::shared_ptr<PrefsViewSubController> picker_;
};
