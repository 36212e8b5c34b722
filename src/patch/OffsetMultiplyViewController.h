#pragma once

#include "patch/StartChannelPanelViewController.h"

// The Offset and Multiply panel: a start channel and a number of fixtures, each 1 to 512,
// to replicate the track's patched block. The owner checks the fields.
class OffsetMultiplyViewController : public StartChannelPanelViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 200};

    OffsetMultiplyViewController(std::function<void()> ok, std::function<void()> cancel, QObject* parent = nullptr);

    TextField* numFixturesField();

protected:
    void addRowsBelowStartChannel(View* root) override;

private:
    TextField* numFixturesField_ = nullptr;
};
