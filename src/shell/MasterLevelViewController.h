#pragma once

#include "platform/uikit/ViewController.h"

#include <QSize>

// The master level screen: the slider on the stacks' background.
class MasterLevelViewController : public ViewController {
public:
    static constexpr QSize kSize{320, 100};

protected:
    void loadView() override;
};
