#pragma once

#include "patch/FixtureNameChooserViewController.h"

// The manufacturer a fixture file is filed under.
class ManufacturersViewSubController : public FixtureNameChooserViewController {
    Q_OBJECT
public:
    ManufacturersViewSubController();
};
