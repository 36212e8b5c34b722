/*
 * Writes two types in turn and checks that the second write replaces the first, type and data
 * alike.
 */
#include "app/SystemPasteboard.h"

#include <gtest/gtest.h>

TEST(SystemPasteboardTest, HoldsTheLastDataWrittenUnderItsTypeOnly)
{
    SystemPasteboard pasteboard;
    pasteboard.setData("org.ostrella.test.first", "one");
    EXPECT_EQ(pasteboard.data("org.ostrella.test.first"), QByteArray("one"));
    EXPECT_FALSE(pasteboard.containsType("org.ostrella.test.second"));

    pasteboard.setData("org.ostrella.test.second", "two");
    EXPECT_EQ(pasteboard.data("org.ostrella.test.second"), QByteArray("two"));
    EXPECT_FALSE(pasteboard.containsType("org.ostrella.test.first"));
    // A separately built object sees the same data, so the contents belong to no single instance.
    EXPECT_EQ(SystemPasteboard().data("org.ostrella.test.second"), QByteArray("two"));
}
