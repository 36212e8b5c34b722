/*
 * Presses Return in the name dialog and checks that an empty text raises an alert and keeps it
 * open, while a non-empty one closes it.
 */
#include "patch/TextInputModalViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/FakeAlertPresenter.h"

#include <gtest/gtest.h>

TEST(TextInputModal, AnEmptyNameIsRefusedAndABlankIsAName)
{
    FakeAlertPresenter alerts;
    TextInputModalViewController modal;
    int closed = 0;
    modal.setDismiss([&] { ++closed; });

    modal.textField()->pressReturn();
    ASSERT_TRUE(alerts.lastAlert());
    EXPECT_EQ(alerts.lastAlert()->title(), "Name too short");
    EXPECT_EQ(alerts.lastAlert()->message(), "Must be at least 1 character");
    EXPECT_EQ(closed, 0);

    // A single blank counts as one character: the text isn't trimmed before the length check or
    // afterwards.
    modal.textField()->setText(" ");
    modal.textField()->pressReturn();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(modal.textField()->text(), " ");
    EXPECT_EQ(modal.title(), "New");
}
