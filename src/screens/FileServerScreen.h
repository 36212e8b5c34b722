#pragma once

// The file sharing panel as the controller sees it: when the console leaves the foreground,
// a running file server is stopped.
class FileServerScreen {
public:
    virtual ~FileServerScreen() = default;
    virtual void turnOffSharing() = 0;
};
