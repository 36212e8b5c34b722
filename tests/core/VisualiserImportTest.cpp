/*
 * Checks how a tab-separated fixture report becomes cues, which projects count as changed, and
 * what the operator is told when a report is too long. The fixture writes a report and its
 * pictures into a project folder before each test. Some tests read the report directly through the
 * static functions, while others post its path and look at the show the controller has changed.
 * The report and the folder share the name "Rig", which the cues carry as their project name.
 */
#include "core/VisualiserImport.h"

#include "ShowFixtures.h"
#include "core/OstrellaAppDelegate.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
using ShowFixtures::ControllerTest;
using ShowFixtures::RecordedAlerts;

// A report saved on a computer that ends its lines in CR LF, with a comment and an empty line
// before the header, pictures that exist and do not, and channel texts of every kind.
const QByteArray kReport = "# Patch report\r\n"
                           "\n"
                           "Fixture\tPosition\tUnit\tChannel\tPatch Universe\tImage\tSpot\r\n"
                           "Wash\tTruss 1\t1\t1\t2\twash.png\tyes\r\n"
                           "Spot\tTruss 2\t2\tabc\t\tspot.png\tno\r\n"
                           "Beam\tFloor\t3\t600\t1\tbeam.png\tno\r\n"
                           "Gone\tFloor\t4\t5\t1\tmissing.png\tno\r\n"
                           "Escape\tFloor\t5\t6\t1\t../outside.png\tno\r\n"
                           "Tail\tFloor\t6\t7x\t1\ttail.png\tno\r\n";

// Puts a project on disk under the visualiser folder: Rig/Rig.txt beside the pictures its fixtures
// name, except missing.png.
class VisualiserImportTest : public ControllerTest {
protected:
    VisualiserImportTest()
    {
        QDir().mkpath(project_);
        for (const char* picture : {"wash.png", "spot.png", "beam.png", "tail.png"})
            touch(QDir(project_).filePath(QLatin1String(picture)));
        // Lands one level above the project and does exist, so the "Escape" fixture can only be
        // left out for pointing outside its folder, not for lacking a picture.
        touch(QDir(project_).filePath(QStringLiteral("../outside.png")));
        // The file object closes at the end of the constructor, so the whole report is on disk
        // before a test reads it.
        QFile report(reportPath());
        report.open(QIODevice::WriteOnly);
        report.write(kReport);
    }

    static void touch(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }

    QString reportPath() const { return QDir(project_).filePath(QStringLiteral("Rig.txt")); }

    // Must stay ahead of project_, which is built from it: members are initialised in the order
    // they are declared.
    const QString folder_ = DataHome::standard().visualiser();
    const QString project_ = QDir(folder_).filePath(QStringLiteral("Rig"));
};

// Index of the first byte at full (255), or -1 when no byte is.
int litChannel(const CuePtr& cue)
{
    const DmxFrame frame = cue->dmxdata();
    const auto lit = std::find(frame.begin(), frame.end(), 255);
    return lit == frame.end() ? -1 : int(lit - frame.begin());
}

TEST_F(VisualiserImportTest, PickedReportMakesOneCuePerFixtureWhosePictureIsInItsFolder)
{
    const CueList cues = VisualiserImport::cuesFromReport(reportPath(), VisualiserImport::Naming::Picked).cues;
    // Six fixtures, less "Gone" (no such picture) and "Escape" (picture outside the folder). The
    // comment and the empty line before the header are passed over.
    ASSERT_EQ(cues.size(), 4u);
    struct Expected {
        QString name;
        int byte;
    };
    // The channel text is used as the index in the frame: "1" lights byte 1, "abc" falls back to
    // 0, "7x" keeps its leading 7, and 600 lies past the frame, so no byte is lit and the cue is
    // still made.
    const std::vector<Expected> expected{
        {"Truss 1 | 1 | Wash", 1}, {"Truss 2 | 2 | Spot", 0}, {"Floor | 3 | Beam", -1}, {"Floor | 6 | Tail", 7}};
    for (size_t i = 0; i < cues.size(); ++i) {
        EXPECT_EQ(cues[i]->name(), expected[i].name);
        EXPECT_EQ(litChannel(cues[i]), expected[i].byte) << i;
        EXPECT_EQ(cues[i]->cueType(), int(QTXOstrellaCue::VisualizerData));
        EXPECT_EQ(cues[i]->numberOfChannels(), 1);
        EXPECT_EQ(cues[i]->visualizerProjectName(), QStringLiteral("Rig"));
        EXPECT_TRUE(cues[i]->visualizerProjectEditDate());
    }
    EXPECT_EQ(cues[0]->assignedPicturePath(), QDir(project_).filePath(QStringLiteral("wash.png")));
    EXPECT_EQ(cues[0]->visualizerUniverse(), QStringLiteral("2"));
    // The last column kept its carriage return, so "Spot" is not found under its plain name.
    EXPECT_EQ(cues[0]->visualizerSpot(), QString());
    EXPECT_EQ(cues[1]->visualizerUniverse(), QString());
}

TEST_F(VisualiserImportTest, ReloadNamesFixtureFirstAndReadsItsOwnPatchColumns)
{
    const CueList cues = VisualiserImport::cuesFromReport(reportPath(), VisualiserImport::Naming::Reload).cues;
    ASSERT_EQ(cues.size(), 4u);
    EXPECT_EQ(cues[0]->name(), QStringLiteral("Wash Truss 1 1"));
    // The same report gives no universe at all here, not even an empty text: this naming does not
    // take it from the "Patch Universe" column.
    EXPECT_EQ(cues[0]->visualizerUniverse(), std::nullopt);
    // A report that cannot be found yields an empty list.
    EXPECT_TRUE(VisualiserImport::cuesFromReport(
        QDir(project_).filePath(QStringLiteral("none.txt")), VisualiserImport::Naming::Reload)
                    .cues.empty());
}

TEST_F(VisualiserImportTest, ProjectsWithANewerReportAreReloadedOnce)
{
    const VisualiserImport projects(folder_);
    EXPECT_EQ(projects.projects(), QStringList{QStringLiteral("Rig")});
    CueList cues = VisualiserImport::cuesFromReport(reportPath(), VisualiserImport::Naming::Picked).cues;
    // Cues just made carry the date of the report they came from, so nothing is newer than they
    // are.
    EXPECT_TRUE(projects.projectsToReload(cues).isEmpty());
    for (const CuePtr& cue : cues)
        cue->setVisualizerProjectEditDate(ArchiveDate{0.0});
    // Four cues are out of date, yet their common project is listed once.
    EXPECT_EQ(projects.projectsToReload(cues), QStringList{QStringLiteral("Rig")});

    // Upper-case picture extensions do not count as pictures.
    const QString shouting = QDir(folder_).filePath(QStringLiteral("Loud"));
    QDir().mkpath(shouting);
    touch(shouting + QStringLiteral("/a.JPG"));
    touch(shouting + QStringLiteral("/Loud.txt"));
    // This cue still has the old date, so only the lack of a counted picture keeps "Loud" from
    // being reloaded.
    cues.front()->setVisualizerText(QTXOstrellaCue::ProjectName, QStringLiteral("Loud"));
    EXPECT_EQ(projects.projectsToReload({cues.front()}), QStringList{});
    EXPECT_EQ(projects.projects(), QStringList{QStringLiteral("Rig")});
}

TEST_F(VisualiserImportTest, PickingAReportAddsItsCuesToTheShow)
{
    // Bears the name the first fixture will get. The import must match it by name, giving 4 cues
    // and not 5, and keep the fade time set here.
    addRecordedCue("Truss 1 | 1 | Wash")->setTransitionDurationIn(3.0f);
    NotificationCenter::defaultCenter().post(NotificationName::LoadVizDataFromFile, reportPath());
    ASSERT_EQ(show().cueScenes.size(), 4u);
    EXPECT_EQ(show().cueScenes.front()->cueType(), int(QTXOstrellaCue::VisualizerData));
    EXPECT_EQ(show().cueScenes.front()->transitionDurationIn(), 3.0f);
    EXPECT_TRUE(show().hasWYSIWYGProjectInfo);
    EXPECT_TRUE(controller->engine().state().outputChanged);
}

TEST_F(VisualiserImportTest, AnOverlongReportIsCutShortAndTheOperatorIsTold)
{
    RecordedAlerts alerts;
    Screens screens;
    screens.alerts = &alerts;
    controller->registerScreens(screens);
    // A header, then fixture lines past the bound on lines.
    constexpr qsizetype kLinesPastTheBound = 500;
    QByteArray report = "Fixture\tPosition\tUnit\tChannel\tImage\n";
    for (qsizetype line = 1; line < VisualiserReport::kMaximumLines + kLinesPastTheBound; ++line)
        report += "Wash\tTruss\t" + QByteArray::number(line) + "\t1\twash.png\n";
    QFile file(reportPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Without its last line break the report has no empty line at the end that could upset the
    // count of lines not read.
    file.write(report.chopped(1));
    file.close();

    const VisualiserImport::Cues made
        = VisualiserImport::cuesFromReport(reportPath(), VisualiserImport::Naming::Picked);
    EXPECT_EQ(made.cues.size(), size_t(VisualiserImport::kMaximumCues));
    EXPECT_EQ(made.linesNotRead, kLinesPastTheBound);
    // Of the 10000 lines read one is the header; the other 9999 are fixtures, 1000 become cues and
    // 8999 are left out.
    EXPECT_EQ(made.fixturesLeftOut, VisualiserReport::kMaximumLines - 1 - VisualiserImport::kMaximumCues);

    NotificationCenter::defaultCenter().post(NotificationName::LoadVizDataFromFile, reportPath());
    EXPECT_EQ(show().cueScenes.size(), size_t(VisualiserImport::kMaximumCues));
    // Both cuts, of lines and of fixtures, are told in a single alert.
    ASSERT_EQ(alerts.titles, QStringList{"Report Cut Short"});
    EXPECT_EQ(alerts.presented[0].message,
        QStringLiteral("Rig.txt: 500 lines were not read and 8999 fixtures were left out. A report makes at most 1000 "
                       "cues from its first 10000 lines."));
}
} // namespace
