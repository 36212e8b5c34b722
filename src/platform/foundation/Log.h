#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(ostrellaLog)

// Diagnostic lines for the system log (stderr, or the journal when Qt writes there). Plain
// text, one line each: control characters in them are written escaped. They never stop the
// operation that writes them. Never pass a secret to these.
class Log {
public:
    static void info(const QString& line);
    static void warning(const QString& line);
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
