#pragma once

#include <QStringList>

// Collects every line logged while it exists (the lines still reach the previous handler).
// One at a time.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    // Whether some line contains text.
    bool contains(const QString& text) const;
    void clear();
};
