/*
 * Checks the conversion of CIDs from and to text, and the expiry of a timer on a wrapping
 * millisecond clock. Both are tables of inputs with exact expected results, and the timer gets its
 * times as arguments, so no test has to wait.
 */
#include "net/CID.h"

#include "net/ttimer.h"

#include <gtest/gtest.h>

TEST(CIDTest, TextFormsGiveTheBytesInWrittenOrder)
{
    const CID::Bytes expected
        = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x0F, 0xED, 0xCB, 0xA9, 0x87, 0x65, 0x43, 0x21};
    // Letter case, dashes and spaces make no difference when reading, while writing gives the
    // upper-case dashed form.
    const char* texts[] = {
        "12345678-9ABC-DEF0-0FED-CBA987654321", "12345678-9abc-def0-0fed-cba987654321",
        "123456789ABCDEF00FEDCBA987654321", " 12 34 56 78 9A BC DE F0 0F ED CB A9 87 65 43 21 ",
        "12345678-9ABC-DEF0-0FED-CBA987654321FFFF", // digits past 16 bytes are ignored
    };
    for (const char* text : texts)
        EXPECT_EQ(cid_from_text(text).bytes(), expected) << text;
    EXPECT_EQ(cid_to_text(CID(expected)), "12345678-9ABC-DEF0-0FED-CBA987654321");
}

TEST(CIDTest, ShortTextLeavesTheRestZero)
{
    // Digits fill the high half of a byte first, so the lone C becomes 0xC0 and not 0x0C.
    const CID::Bytes expected = {0xAB, 0xC0};
    EXPECT_EQ(cid_from_text("ABC").bytes(), expected);
    // The explicit length keeps the zero character inside the text; reading stops there and CD is
    // not used.
    EXPECT_EQ(cid_from_text(std::string_view("AB\0CD", 5)).bytes(), (CID::Bytes{0xAB}));
    EXPECT_EQ(cid_from_text("").bytes(), CID::Bytes{});
}

TEST(TTimerTest, RunsOutAfterItsIntervalAcrossTheClockWrap)
{
    struct Case {
        uint32_t start;
        int32_t interval;
        uint32_t elapsed;
        bool timedOut;
    };
    // Expiry needs more than the interval: 2500 ms after the start is still in time, 2501 is not.
    // From 0xFFFFFF00 the clock wraps after 256 ms, so that deadline has the small value 2244.
    const Case cases[] = {
        {1000, 0, 0, false},
        {1000, 0, 1, true},
        {1000, 2500, 2500, false},
        {1000, 2500, 2501, true},
        {0xFFFFFF00, 2500, 2500, false}, // the deadline lies past the wrap
        {0xFFFFFF00, 2500, 2501, true},
    };
    for (const Case& c : cases) {
        ttimer timer(c.start);
        timer.setInterval(c.interval);
        timer.reset(c.start);
        EXPECT_EQ(timer.isTimedOut(c.start + c.elapsed), c.timedOut) << c.start << " +" << c.elapsed;
    }
}
