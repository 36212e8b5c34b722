#include "core/ProjectReadAhead.h"

#include "ShowFixtures.h"
#include "platform/foundation/ThreadStart.h"
#include "show/ProjectFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ShowFixtures;

namespace {
// A show of `tracks` dimmers, written to path.
void writeShow(const QString& path, int tracks)
{
    ProjectFile show;
    for (int track = 0; track < tracks; ++track)
        show.trackItems.push_back(dimmer(1.0f, track + 1));
    ASSERT_TRUE(show.write(path));
}

size_t tracksRead(const std::optional<ProjectFile>& file)
{
    return file ? file->trackItems.size() : 0;
}
} // namespace

// What was read ahead is given only for the file as it was; a file written since, another file
// and a read that got no thread are read as they are now.
TEST(ProjectReadAhead, GivesTheFileAsItIsNow)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("show.ostrella"));
    const QString other = QDir(folder.path()).filePath(QStringLiteral("other.ostrella"));
    writeShow(other, 5);
    struct Case {
        const char* name;
        bool refusesThreads;
        bool rewrites;
        bool readsOther;
        size_t expected;
    };
    const Case cases[] = {
        {"unchanged", false, false, false, 2},
        {"rewritten after the read began", false, true, false, 3},
        {"another file", false, false, true, 5},
        {"no thread for the read", true, false, false, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        writeShow(path, 2);
        std::optional<ThreadStart::RefusalForTesting> refusal;
        if (test.refusesThreads)
            refusal.emplace();
        ProjectReadAhead readAhead(path);
        if (test.rewrites)
            writeShow(path, 3);
        EXPECT_EQ(tracksRead(readAhead.read(test.readsOther ? other : path)), test.expected);
        EXPECT_EQ(tracksRead(readAhead.read(path)), test.rewrites ? 3u : 2u) << "a second open reads the file again";
    }
}
