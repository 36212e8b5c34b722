#include "platform/uikit/TextField.h"

#include <gtest/gtest.h>

namespace {
class Commits : public TextFieldDelegate {
public:
    int offered = 0;
    bool accepts = true;
    bool textFieldShouldReturn(TextField*) override
    {
        ++offered;
        return accepts;
    }
};

// A screen that goes offers its fields' typing as Return would: only typing (not text set from
// code), once, and not what Return took already; typing the delegate refused waits still.
TEST(TextField, ConfirmingOffersOnlyTypingNotYetTaken)
{
    TextField field;
    Commits commits;
    field.setDelegate(&commits);
    field.setText(QStringLiteral("1"));
    field.confirmTyping();
    EXPECT_EQ(commits.offered, 0) << "set from code";

    field.typeText(QStringLiteral("2"));
    field.confirmTyping();
    field.confirmTyping();
    EXPECT_EQ(commits.offered, 1) << "typed, offered once";

    field.typeText(QStringLiteral("3"));
    field.pressReturn();
    field.confirmTyping();
    EXPECT_EQ(commits.offered, 2) << "Return took it";

    commits.accepts = false;
    field.typeText(QStringLiteral("4"));
    field.confirmTyping();
    field.confirmTyping();
    EXPECT_EQ(commits.offered, 4) << "refused, it waits";
}
} // namespace
