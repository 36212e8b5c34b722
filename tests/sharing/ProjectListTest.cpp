/*
 * Checks the rules behind the lists of shows and documents: which names a project may have, which
 * files in a folder count as projects or PDFs, and how dates and searches are handled. The name,
 * filter and date tests work on plain values, while the listing tests put files in the fixture's
 * folders. Extensions are matched in exact case, so Caps.OSTRELLA and Caps.PDF are left out.
 */
#include "sharing/ProjectList.h"

#include "FileServerFixture.h"
#include "sharing/DocumentLists.h"
#include "sharing/ProjectName.h"

#include <QTimeZone>

namespace {
class ProjectListTest : public FileServerFixture {};

TEST(ProjectNameTest, RefusesNamesThatAreNoPlainFileName)
{
    // The length limit counts UTF-8 bytes with the nine of .ostrella added: 246 + 9 = 255 passes
    // and 247 gives 256. The letter 0x00e9 takes two bytes, so 123 of them pass and 124, at 248 +
    // 9 = 257, do not. A separator is reported ahead of a leading dot, as ../../etc/passwd shows.
    const struct {
        QString name;
        QString problem;
    } cases[] = {
        {"Show", {}},
        {"Live Show 2 (Main)", {}},
        {"Ostrella-Autosave", ProjectName::kAutosaveTaken},
        {"ostrella-autosave", {}},
        {"Über ✓", {}},
        {"a\\b", {}},
        {"", ProjectName::kEmptyName},
        {"a/b", ProjectName::kSeparatorInName},
        {"../../etc/passwd", ProjectName::kSeparatorInName},
        {"/", ProjectName::kSeparatorInName},
        {"tab\there", ProjectName::kControlCharacterInName},
        {QString("nul") + QChar(0) + "x", ProjectName::kControlCharacterInName},
        {".hidden", ProjectName::kHiddenName},
        {"..", ProjectName::kHiddenName},
        {QString(246, 'x'), {}},
        {QString(247, 'x'), ProjectName::kNameTooLong},
        {QString(123, QChar(0x00e9)), {}},
        {QString(124, QChar(0x00e9)), ProjectName::kNameTooLong},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectName::problemWith(c.name), c.problem) << c.name.toStdString();
    EXPECT_EQ(ProjectName::fileName("Show"), "Show.ostrella");
}

TEST_F(ProjectListTest, ListsProjectFilesByNameWithTheAutosave)
{
    for (const char* name : {"Olive.ostrella", "Live Show.ostrella", "Ostrella-Autosave.ostrella", "Caps.OSTRELLA",
             "notes.txt", ".DS_Store", ".ostrella"})
        write(folders_.projects() + "/" + name);
    // A folder is no project, whatever its extension.
    QDir().mkpath(folders_.projects() + "/Folder.ostrella");

    EXPECT_EQ(ProjectList::projectNames(folders_.projects()), QStringList({"Live Show", "Olive", "Ostrella-Autosave"}));
    EXPECT_EQ(ProjectList::savedProjectNames(folders_.projects()), QStringList({"Live Show", "Olive"}));
    EXPECT_TRUE(ProjectList::hasAutosave(folders_.projects()));
    EXPECT_TRUE(ProjectList::projectNames(folders_.projects() + "/missing").isEmpty());
    EXPECT_FALSE(ProjectList::hasAutosave(folders_.projects() + "/missing"));
    EXPECT_EQ(ProjectList::pathOf("/p", "Live Show"), "/p/Live Show.ostrella");
}

TEST(ProjectListFilterTest, FiltersIgnoringCaseInListOrder)
{
    const QStringList names{"Live Show", "Olive", "Dance"};
    EXPECT_EQ(ProjectList::filtered(names, ""), names);
    // Matches anywhere in the name, so Olive is found through its last four letters.
    EXPECT_EQ(ProjectList::filtered(names, "live"), QStringList({"Live Show", "Olive"}));
    EXPECT_EQ(ProjectList::filtered(names, "LIVE"), QStringList({"Live Show", "Olive"}));
    EXPECT_TRUE(ProjectList::filtered(names, "xyz").isEmpty());
}

TEST(ProjectListDateTest, TodayYesterdayOrTheDate)
{
    // Calendar days decide, not hours: from 23:59 to 00:00:30 is only 90 seconds, yet it is
    // yesterday.
    const QDateTime now(QDate(2026, 3, 2), QTime(0, 0, 30));
    const QDateTime beforeMidnight(QDate(2026, 3, 1), QTime(23, 59));
    EXPECT_EQ(ProjectList::dateText(beforeMidnight, QDateTime(QDate(2026, 3, 1), QTime(23, 59, 30))), "Today");
    EXPECT_EQ(ProjectList::dateText(beforeMidnight, now), "Yesterday");
    // 2026 has no 29 February, so this is two days back and the date is written out.
    EXPECT_EQ(ProjectList::dateText(QDateTime(QDate(2026, 2, 28), QTime(12, 0)), now), "02/28/2026");
    EXPECT_EQ(
        ProjectList::dateText(QDateTime(QDate(2025, 12, 31), QTime(12, 0)), QDateTime(QDate(2026, 1, 1), QTime(8, 0))),
        "Yesterday");
    EXPECT_EQ(ProjectList::dateTextOfFile("/nonexistent/x.ostrella", now), "");
}

TEST_F(ProjectListTest, DocumentListsTakeOnlyExactPDFs)
{
    write(folders_.documents() + "/Plan.pdf");
    write(folders_.documents() + "/Caps.PDF");
    write(folders_.documents() + "/notes.txt");
    // A visualiser project is a subfolder with a PDF in it: Stage counts, Pictures does not, and
    // loose.pdf lies in no subfolder.
    write(folders_.visualiser() + "/Stage/report.pdf");
    write(folders_.visualiser() + "/Stage/.DS_Store");
    write(folders_.visualiser() + "/Pictures/a.jpg");
    write(folders_.visualiser() + "/Pictures/b.txt");
    write(folders_.visualiser() + "/loose.pdf");

    EXPECT_EQ(DocumentLists::pdfFilesIn(folders_.documents()), QStringList({"Plan.pdf"}));
    EXPECT_EQ(DocumentLists::visualiserProjects(folders_.visualiser()), QStringList({"Stage"}));
    EXPECT_TRUE(DocumentLists::hasVisualiserPDFs(folders_.visualiser()));
    // Leaves .DS_Store in Stage and loose.pdf beside it, neither of which counts.
    QFile::remove(folders_.visualiser() + "/Stage/report.pdf");
    EXPECT_FALSE(DocumentLists::hasVisualiserPDFs(folders_.visualiser()));
    EXPECT_FALSE(DocumentLists::hasVisualiserPDFs(folders_.visualiser() + "/missing"));
}
} // namespace
