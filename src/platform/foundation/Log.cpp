#include "platform/foundation/Log.h"

#include <cstdarg>
#include <mutex>

Q_LOGGING_CATEGORY(ostrellaLog, "ostrella")

namespace {
QString formatted(const char* format, va_list arguments)
{
    return QString::vasprintf(format, arguments);
}

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

// Outside text (file names, OSC strings, node names) reaches the log inside our lines: a line
// feed or terminal escape in it must not start a line of its own or repaint the terminal, so
// every control character is written as an escape, and the backslash itself too, so that a
// written escape cannot pass for one.
QString printable(const QString& line)
{
    QString out;
    out.reserve(line.size());
    for (const QChar c : line) {
        const char16_t code = c.unicode();
        if (code == u'\\')
            out += QLatin1String("\\\\");
        else if (code == u'\n')
            out += QLatin1String("\\n");
        else if (code == u'\r')
            out += QLatin1String("\\r");
        else if (code == u'\t')
            out += QLatin1String("\\t");
        else if (isControl(code))
            out += QStringLiteral("\\u%1").arg(int(code), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}
// Qt writes lines from any thread behind locks of its own, which ThreadSanitizer cannot see
// into: the first line of a worker thread and a later one of the main thread looked like a race
// inside Qt. Lines pass this lock too, so the hand-off between threads is one it sees.
std::mutex& lineLock()
{
    static std::mutex lock;
    return lock;
}
} // namespace

void Log::info(const QString& line)
{
    const std::lock_guard hold(lineLock());
    qCInfo(ostrellaLog).noquote() << printable(line);
}

void Log::warning(const QString& line)
{
    const std::lock_guard hold(lineLock());
    qCWarning(ostrellaLog).noquote() << printable(line);
}

void Log::info(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const QString line = formatted(format, arguments);
    va_end(arguments);
    info(line);
}

void Log::warning(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const QString line = formatted(format, arguments);
    va_end(arguments);
    warning(line);
}
