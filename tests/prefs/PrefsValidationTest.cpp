/*
 * Checks the static PrefsValidation functions against fixed pairs of input and expected result.
 * Most tests walk a table, and where the result is optional, std::nullopt is the expected answer
 * for refused text. The cases sit on both sides of each limit and also cover empty, malformed and
 * partly numeric text. Nothing is shared between the tests, so they can run in any order.
 */
#include "prefs/PrefsValidation.h"

#include <gtest/gtest.h>
#include <optional>

namespace {
using V = PrefsValidation;

TEST(PrefsValidationTest, NodeNames)
{
    // The limit is inclusive: 17 characters pass and 18 are too long.
    EXPECT_EQ(V::checkNodeName(QString(17, 'n')), V::NodeName::Valid);
    EXPECT_EQ(V::checkNodeName(QString(18, 'n')), V::NodeName::TooLong);
    EXPECT_EQ(V::checkNodeName(QString()), V::NodeName::Empty);
    EXPECT_EQ(V::checkNodeName(QStringLiteral("A")), V::NodeName::Valid);
}

TEST(PrefsValidationTest, Ipv4Addresses)
{
    // The whole text has to be an address: exactly four parts, each from 0 to 255. A space at
    // either end is refused here, whereas the number fields below accept " 100" as 100.
    const struct {
        const char* text;
        std::optional<QString> address;
    } cases[] = {
        {"10.0.0.1", QStringLiteral("10.0.0.1")},
        {"255.255.255.255", QStringLiteral("255.255.255.255")},
        {"0.0.0.0", QStringLiteral("0.0.0.0")},
        {"10.0.0", std::nullopt},
        {"10.0.0.1.2", std::nullopt},
        {"10.0.0.x", std::nullopt},
        {"10.0.0.256", std::nullopt},
        {"10..0.1", std::nullopt},
        {"", std::nullopt},
        {" 10.0.0.1", std::nullopt},
        {"10.0.0.1 ", std::nullopt},
        {"-1.0.0.1", std::nullopt},
        {"1e1.0.0.1", std::nullopt},
        {"::1", std::nullopt},
        {"10.0.0.1\xc3\xa9", std::nullopt},
    };
    // The text is decoded as UTF-8 so that the two bytes ending the last row become one non-ASCII
    // character.
    for (const auto& c : cases)
        EXPECT_EQ(V::ipv4Address(QString::fromUtf8(c.text)), c.address) << c.text;
}

TEST(PrefsValidationTest, NumberFields)
{
    using Check = std::optional<int> (*)(const QString&);
    // Leading digits are enough, so "12abc" gives 12, but the number must then lie in range: 1 to
    // 65535 for ports, 1 to 63999 for universes, 1 to 200 for priorities. The 20-digit row
    // overflows an int and must give no value rather than a wrapped one.
    const struct {
        Check check;
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {V::port, "1", 1},
        {V::port, "65535", 65535},
        {V::port, "0", std::nullopt},
        {V::port, "65536", std::nullopt},
        {V::port, "-1", std::nullopt},
        {V::port, "abc", std::nullopt},
        {V::port, "9001", 9001},
        {V::port, "99999999999999999999", std::nullopt},
        {V::sacnUniverse, "1", 1},
        {V::sacnUniverse, "63999", 63999},
        {V::sacnUniverse, "64000", std::nullopt},
        {V::sacnUniverse, "0", std::nullopt},
        {V::sacnUniverse, "12abc", 12},
        {V::sacnUniverse, "", std::nullopt},
        {V::sacnPriority, "1", 1},
        {V::sacnPriority, "200", 200},
        {V::sacnPriority, "201", std::nullopt},
        {V::sacnPriority, "0", std::nullopt},
        {V::sacnPriority, " 100", 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.check(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(PrefsValidationTest, FadeSeconds)
{
    // The range is 0 to 60 inclusive, and 60.5 is refused rather than cut to 60. Parsing stops at
    // the first character that cannot continue the number, so "1.2.3" gives 1.2. Empty text counts
    // as 0, unlike in the number fields.
    const struct {
        const char* text;
        std::optional<float> seconds;
    } cases[] = {
        {"12.5", 12.5f},
        {"60", 60.0f},
        {"0", 0.0f},
        {"60.5", std::nullopt},
        {"4.0s", 4.0f},
        {"45", 45.0f},
        {"1.2.3", 1.2f},
        {"", 0.0f},
        {"-1", std::nullopt},
        {"61", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V::fadeSeconds(QString::fromLatin1(c.text)), c.seconds) << c.text;
}

TEST(PrefsValidationTest, TimeFieldTakesOnePoint)
{
    EXPECT_TRUE(V::acceptsTimeCharacters(QStringLiteral("12"), QStringLiteral(".")));
    // The field already holds a point in "4.0s", so a second one is refused.
    EXPECT_FALSE(V::acceptsTimeCharacters(QStringLiteral("4.0s"), QStringLiteral(".")));
    EXPECT_FALSE(V::acceptsTimeCharacters(QStringLiteral("12.5"), QStringLiteral(".5")));
    EXPECT_TRUE(V::acceptsTimeCharacters(QStringLiteral("12.5"), QStringLiteral("7")));
    // An empty insertion, as when deleting, is accepted.
    EXPECT_TRUE(V::acceptsTimeCharacters(QStringLiteral("12.5"), QString()));
    // Two digits arriving at once are refused, even into an empty field.
    EXPECT_FALSE(V::acceptsTimeCharacters(QString(), QStringLiteral("12")));
    EXPECT_FALSE(V::acceptsTimeCharacters(QString(), QStringLiteral("a")));
}

TEST(PrefsValidationTest, TimecodeText)
{
    // Rounding to tenths comes before the choice of format: 59.96 becomes 60.0 and so shows as
    // "01:00.0", not "60.0s".
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {1.0f, "1.0s"},
        {75.5f, "01:15.5"},
        {3600.0f, "01:00:00.0"},
        {86400.0f, "1d 00:00:00.0"},
        {59.96f, "01:00.0"},
        {1.96f, "2.0s"},
        {0.0f, "0.0s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V::timecodeStringFromTotalSeconds(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}
} // namespace
