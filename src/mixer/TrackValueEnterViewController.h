#pragma once

#include "platform/uikit/ViewController.h"

// The popover content that hosts a value keypad or a colour chooser: 320 points wide and as
// high as the frame it is made with.
class TrackValueEnterViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;

    explicit TrackValueEnterViewController(int height, QObject* parent = nullptr);

protected:
    void loadView() override;

private:
    int height_;
};
