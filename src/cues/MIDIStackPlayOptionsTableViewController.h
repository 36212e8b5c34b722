#pragma once

#include "platform/uikit/ViewController.h"
#include "remote/MIDIMaps.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class InputMapLearnableCell;

// "Stack MIDI Controls": the selected stack's activate and play fader controls, each with the
// message it has learned and a Learn button that opens the stack's learn sheet.
class MIDIStackPlayOptionsTableViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 56;
    static constexpr int kRowCount = 2;

    explicit MIDIStackPlayOptionsTableViewController(QObject* parent = nullptr);
    ~MIDIStackPlayOptionsTableViewController() override;

    int selectedStackIndex() const { return selectedStackIndex_; }
    void setSelectedStackIndex(int index) { selectedStackIndex_ = index; }
    int selectedCommandIndex() const { return selectedCommandIndex_; }
    // The stack-fader map the console learns into (shared with it).
    void setMidiProjectMapPlayFaders(std::shared_ptr<MIDIControlMap> map)
    {
        midiProjectMapPlayFaders_ = std::move(map);
    }
    // Whether MIDI input is there to learn from.
    void setMIDIAvailability(std::function<bool()> available) { midiAvailable_ = std::move(available); }

    InputMapLearnableCell* cellForRow(int row) const;
    void reloadMIDIData();
    void learnMIDIcommand(int row);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    void loadView() override;

private:
    int selectedStackIndex_ = 0;
    int selectedCommandIndex_ = 0;
    std::shared_ptr<MIDIControlMap> midiProjectMapPlayFaders_;
    std::function<bool()> midiAvailable_;
    std::array<QPointer<InputMapLearnableCell>, kRowCount> cells_;
};
