/*
 * Checks that an alert's title and message go to the log at once, while its answer, index 0 for
 * the cancel button, arrives only when the event loop runs.
 */
#include "core/LoggedAlerts.h"

#include "LogCapture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(LoggedAlerts, AnAlertIsLoggedAndAnsweredWithItsCancelButtonLater)
{
    LogCapture log;
    std::vector<int> answers;
    LoggedAlerts::presenterFor(nullptr).present(
        {"Confirm Delete", "Delete this track?", "Cancel", {"OK"}, 7, [&](int index) { answers.push_back(index); }});
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(log.contains("Confirm Delete"));
    EXPECT_TRUE(log.contains("Delete this track?"));
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, std::vector<int>{0});
}
