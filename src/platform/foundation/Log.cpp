#include "platform/foundation/Log.h"

#include <cstdarg>

Q_LOGGING_CATEGORY(ostrellaLog, "ostrella")

namespace {
QString formatted(const char* format, va_list arguments)
{
    return QString::vasprintf(format, arguments);
}
} // namespace

void Log::info(const QString& line)
{
    qCInfo(ostrellaLog).noquote() << line;
}

void Log::warning(const QString& line)
{
    qCWarning(ostrellaLog).noquote() << line;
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
