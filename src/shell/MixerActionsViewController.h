#pragma once

#include "platform/uikit/Button.h"
#include "platform/uikit/ViewController.h"

#include <QLatin1String>
#include <QPointer>
#include <QSize>

#include <functional>

// What the mixer actions menu asks of its owner; an empty action does nothing.
struct MixerActions {
    std::function<void()> enableAll;
    std::function<void()> disableAll;
    std::function<void()> resetTracks;
    std::function<void()> clearTracks;
    std::function<void()> clearCues;
    std::function<void()> enterMIDILearnMode;
    // Whether a MIDI source is online or the accessory is connected.
    std::function<bool()> midiAvailable;
};

// The menu the toolbar's actions button opens: enable or disable every track, reset or clear
// the tracks, clear the cues, and "MIDI Learn" while MIDI is there. It follows MIDI coming and
// going while it shows: the MIDI Learn button fades in and out and the menu grows and shrinks.
// It does not close itself.
class MixerActionsViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{290, 294};
    static constexpr QSize kSizeWithMIDI{290, 348};
    static constexpr int kMIDILearnOffset = 54;
    static constexpr double kFadeSeconds = 0.33;
    static constexpr QLatin1String kMIDILearnTitle{"MIDI Learn"};

    explicit MixerActionsViewController(MixerActions actions, QObject* parent = nullptr);
    ~MixerActionsViewController() override;

    Button* enableAllButton() const { return enableAllButton_; }
    Button* disableAllButton() const { return disableAllButton_; }
    Button* resetTracksButton() const { return resetTracksButton_; }
    Button* clearTracksButton() const { return clearTracksButton_; }
    Button* clearCuesButton() const { return clearCuesButton_; }
    Button* midiLearnButton() const { return midiLearnButton_; }

    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void midiConnected();
    void midiDisconnected();

protected:
    void loadView() override;

private:
    Button* addButton(const QString& title, int row, const std::function<void()>& action);
    void createMIDILearnButton(double alpha);

    MixerActions actions_;
    Button* enableAllButton_ = nullptr;
    Button* disableAllButton_ = nullptr;
    Button* resetTracksButton_ = nullptr;
    Button* clearTracksButton_ = nullptr;
    Button* clearCuesButton_ = nullptr;
    QPointer<Button> midiLearnButton_;
};
