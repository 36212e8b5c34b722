#include "TaskLimit.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {
constexpr int kChildWaitMs = 120000;

// The console's threads started, then no more to be had: as when outside clients have taken
// every task the system allows.
TEST(PaintingThreads, LargePicturesArePaintedWhenNoThreadCanStart)
{
    QString whyNot;
    std::optional<TaskLimit> limit = TaskLimit::make(&whyNot);
    if (!limit)
        GTEST_SKIP() << "No task limit to run under: " << whyNot.toStdString();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The leak check at exit starts a thread of its own, which the limit refuses.
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    child.setProcessEnvironment(environment);
    child.start(OSTRELLA_PAINT_UNDER_TASK_LIMIT);
    ASSERT_TRUE(child.waitForReadyRead(kChildWaitMs));
    ASSERT_EQ(child.readLine().trimmed(), "ready");
    ASSERT_TRUE(limit->confine(child.processId()));
    child.write("go\n");
    const bool ended = child.waitForFinished(kChildWaitMs);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    EXPECT_TRUE(ended) << "painting waits for a thread that never starts";
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), "painted");
    EXPECT_TRUE(child.readAllStandardError().contains("Could not start the test thread"));
    EXPECT_EQ(child.exitCode(), 0);
}
} // namespace
