/*
 * Checks that control characters, Unicode line breaks and backslashes in logged text come out as
 * visible escapes, while umlauts and emoji pass unchanged.
 */
#include "platform/foundation/Log.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {
TEST(LogTest, OutsideTextCannotStartALineOfItsOwnOrPassForAnEscape)
{
    struct Case {
        QString text;
        QString written;
    };
    const Case cases[] = {
        {"show.ostrella", "show.ostrella"},
        {"a\nFile server: forged", "a\\nFile server: forged"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {QString("bell\a esc\x1b[2J del\x7f"), "bell\\u0007 esc\\u001b[2J del\\u007f"},
        {QString::fromUtf16(u"c1\u0085 ls\u2028 ps\u2029"), "c1\\u0085 ls\\u2028 ps\\u2029"},
        {"written \\n", "written \\\\n"},
        {QString::fromUtf16(u"Bühne 🎭"), QString::fromUtf16(u"Bühne 🎭")},
    };
    for (const Case& c : cases) {
        // A new capture for each case leaves just two lines to compare, one from a QString and one
        // from UTF-8 through a format.
        const LogCapture log;
        Log::info(c.text);
        Log::warning("%s", c.text.toUtf8().constData());
        EXPECT_EQ(log.lines(), QStringList({c.written, c.written})) << c.text.toStdString();
    }
}
} // namespace
