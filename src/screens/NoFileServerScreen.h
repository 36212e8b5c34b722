#pragma once

#include "screens/FileServerScreen.h"

// No file sharing panel, so no file server to stop.
class NoFileServerScreen : public FileServerScreen {
public:
    void turnOffSharing() override {}
};
