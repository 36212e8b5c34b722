#pragma once

#include <QtGlobal>

#include <optional>

// The application's idle timer. While it is disabled the desktop's screen saver neither blanks
// nor locks the screen: an inhibition is held through org.freedesktop.ScreenSaver on the session
// bus, which the desktop also drops when the process ends. Without a bus or a screen saver
// service the screen saver does as the desktop says, and the log tells why once. Main thread;
// the bus is never waited on, so that a hung desktop cannot hold the console.
class IdleTimer {
public:
    static IdleTimer& shared();

    void setDisabled(bool disabled);
    bool isDisabled() const { return disabled_; }

private:
    IdleTimer() = default;
    void inhibit();
    void inhibitionAnswered(std::optional<quint32> cookie, const QString& error);
    void uninhibit();
    void reportUnavailable(const QString& why);

    bool disabled_ = false;
    bool inhibitAsked_ = false;
    std::optional<quint32> cookie_;
    bool unavailableReported_ = false;
};
