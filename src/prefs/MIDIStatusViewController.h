#pragma once

#include "platform/uikit/ViewController.h"
#include "screens/MIDIStatusScreen.h"

class Label;

// The MIDI status popover: a status line and the last MIDI message received, which reads
// "No Data" each time the popover comes up.
class MIDIStatusViewController : public ViewController, public MIDIStatusScreen {
    Q_OBJECT
public:
    static constexpr QSize kContentSize{320, 100};
    static const QString kNoData;

    explicit MIDIStatusViewController(QObject* parent = nullptr);

    Label* statusLabel();
    Label* inputLabel();

    void setInputText(const QString& text) override;
    void viewWillAppear(bool animated) override;

protected:
    void loadView() override;

private:
    Label* statusLabel_ = nullptr;
    Label* inputLabel_ = nullptr;
};
