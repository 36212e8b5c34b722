/*
 * Carries a failed set-up step as an exception and formats its code for display. The step's text
 * is cut to kMaxOperationLength both for what() and for operation().
 */
#include "platform/audio/AudioSetupError.h"

#include <cctype>

AudioSetupError::AudioSetupError(const std::string& operation, int32_t code)
    : std::runtime_error(operation.substr(0, kMaxOperationLength))
    , operation_(operation.substr(0, kMaxOperationLength))
    , code_(code)
{
}

QString AudioSetupError::formatCode(int32_t code)
{
    const auto bits = static_cast<uint32_t>(code);
    QString characters;
    for (int shift = 24; shift >= 0; shift -= 8) {
        // The highest byte comes first: 0x666D743F reads 'fmt?'. One unprintable byte makes the
        // whole code a number, so 5 gives 5.
        const auto byte = static_cast<unsigned char>((bits >> shift) & 0xff);
        if (!std::isprint(byte))
            return QString::number(code);
        characters += QChar(byte);
    }
    return QLatin1Char('\'') + characters + QLatin1Char('\'');
}

QString AudioSetupError::describe() const
{
    return QStringLiteral("Error: %1 (%2)").arg(QString::fromStdString(operation_), formatCode(code_));
}
