#pragma once

#include "patch/FixtureNameChooserViewController.h"

// The model a fixture file is filed under.
class ModelsViewSubController : public FixtureNameChooserViewController {
    Q_OBJECT
public:
    ModelsViewSubController();
};
