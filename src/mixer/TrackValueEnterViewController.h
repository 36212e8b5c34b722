#pragma once

#include "platform/uikit/ViewController.h"

#include <functional>

// The popover content that hosts a value keypad or a colour chooser: 320 points wide and as
// high as the frame it is made with.
class TrackValueEnterViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    // A colour chooser's height with and without its swatch rows.
    static constexpr int kChooserHeight = 528;
    static constexpr int kChooserHeightWithoutSwatches = 412;

    explicit TrackValueEnterViewController(int height, QObject* parent = nullptr);

    // Calls `resize` with a colour chooser's new height whenever it shows or hides its swatch
    // rows; the observers belong to `owner`, which removes them with its others.
    static void followSwatchRows(const void* owner, std::function<void(int height)> resize);

protected:
    void loadView() override;

private:
    int height_;
};
