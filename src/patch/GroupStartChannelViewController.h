#pragma once

#include "patch/StartChannelPanelViewController.h"

// The group's Start Channel panel: the channel the group's lowest track should start on.
// The owner checks the field and shifts the group's tracks.
class GroupStartChannelViewController : public StartChannelPanelViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 140};

    GroupStartChannelViewController(std::function<void()> ok, std::function<void()> cancel, QObject* parent = nullptr);
};
