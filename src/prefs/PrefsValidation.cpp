/*
 * Turns typed text into values that can be stored, and seconds into display text. The integer
 * checks share boundedInteger(), which reads a leading number and then tests its range;
 * fadeSeconds() does the same for a decimal. Nothing here keeps state or writes settings, so a
 * caller stores the returned value itself and treats nullopt as a refusal.
 */
#include "prefs/PrefsValidation.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cmath>

namespace {
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;
// Past this, more digits cannot bring a value back into an int range.
constexpr qint64 kIntegerCap = qint64(1) << 40;
} // namespace

PrefsValidation::NodeName PrefsValidation::checkNodeName(const QString& name)
{
    if (name.isEmpty())
        return NodeName::Empty;
    return name.size() > kNodeNameMaxLength ? NodeName::TooLong : NodeName::Valid;
}

std::optional<QString> PrefsValidation::ipv4Address(const QString& text)
{
    in_addr address{};
    const QByteArray bytes = text.toLatin1();
    // toLatin1() may drop or replace a character outside Latin-1; the size test catches the first
    // case and inet_pton() refuses the second.
    if (text.size() != bytes.size() || inet_pton(AF_INET, bytes.constData(), &address) != 1)
        return std::nullopt;
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, dotted, sizeof dotted);
    return QString::fromLatin1(dotted);
}

std::optional<int> PrefsValidation::boundedInteger(const QString& text, int min, int max)
{
    int index = 0;
    while (index < text.size() && text[index].isSpace())
        ++index;
    bool negative = false;
    if (index < text.size() && (text[index] == '-' || text[index] == '+'))
        negative = text[index++] == '-';
    qint64 value = 0;
    // Reading stops at the first other character, so "80abc" gives 80, and text without digits
    // gives 0, which port() refuses as below its minimum. Capping at each step keeps long input
    // from overflowing the qint64.
    for (; index < text.size() && text[index] >= '0' && text[index] <= '9'; ++index)
        value = std::min(value * 10 + (text[index].unicode() - '0'), kIntegerCap);
    if (negative)
        value = -value;
    if (value < min || value > max)
        return std::nullopt;
    return int(value);
}

std::optional<int> PrefsValidation::port(const QString& text)
{
    return boundedInteger(text, kMinPort, kMaxPort);
}

std::optional<int> PrefsValidation::sacnUniverse(const QString& text)
{
    return boundedInteger(text, kMinSacnUniverse, kMaxSacnUniverse);
}

std::optional<int> PrefsValidation::sacnPriority(const QString& text)
{
    return boundedInteger(text, kMinSacnPriority, kMaxSacnPriority);
}

std::optional<float> PrefsValidation::fadeSeconds(const QString& text)
{
    // The leading number: a sign, then digits with at most one ".".
    QString number;
    bool seenPoint = false;
    for (const QChar c : text.trimmed()) {
        const bool sign = number.isEmpty() && (c == '-' || c == '+');
        const bool point = c == '.' && !seenPoint;
        // A break, not a refusal: "2.5s" is read as 2.5 and "1.2.3" as 1.2.
        if (!sign && !point && !(c >= '0' && c <= '9'))
            break;
        seenPoint = seenPoint || point;
        number.append(c);
    }
    // With no digits this is 0, which the range test below accepts.
    const float value = number.toFloat();
    if (!(value >= 0.0f && value <= kMaxFadeSeconds))
        return std::nullopt;
    return value;
}

bool PrefsValidation::acceptsTimeCharacters(const QString& text, const QString& replacement)
{
    if (replacement.isEmpty())
        return true;
    if (replacement.size() == 1 && replacement[0] >= '0' && replacement[0] <= '9')
        return true;
    return replacement.startsWith('.') && !text.contains('.');
}

QString PrefsValidation::timecodeStringFromTotalSeconds(float seconds)
{
    // Rounded to tenths first, so that 1.96 s shows as 2.0s rather than a tenth of 10.
    const qint64 totalTenths = std::llround(std::max(0.0, double(seconds)) * 10.0);
    // Carrying happens in whole tenths: 59.96 s becomes 600 tenths and shows as "01:00.0".
    const qint64 whole = totalTenths / 10;
    const int tenths = int(totalTenths % 10);
    const int days = int(whole / kSecondsPerDay);
    // Each remainder drops the larger units before the division: 90061 s gives 1 day, then 3661 s
    // are left for 1 hour, and likewise 1 minute and 1 second.
    const int hours = int(whole % kSecondsPerDay / kSecondsPerHour);
    const int minutes = int(whole % kSecondsPerHour / kSecondsPerMinute);
    const int secs = int(whole % kSecondsPerMinute);
    if (days >= 1)
        return QString::asprintf("%id %.2i:%.2i:%.2i.%i", days, hours, minutes, secs, tenths);
    if (hours >= 1)
        return QString::asprintf("%.2i:%.2i:%.2i.%i", hours, minutes, secs, tenths);
    if (minutes >= 1)
        return QString::asprintf("%.2i:%.2i.%i", minutes, secs, tenths);
    return QString::asprintf("%i.%is", secs, tenths);
}
