/*
 * Each test sets up files on disk, lets a screen list them, acts on it through rows, buttons and
 * alert taps, and then compares posts, alerts and files with what it expects. The fixture observes
 * three notifications and gathers their payloads in posted_ as "name:path", so one string list
 * shows both what was requested and for which file. A screen lists the folder in viewWillAppear,
 * so files are written before that call. Swipes need the screen inside the navigation stack that
 * the fixture holds; the other actions work on a bare screen. The last tests cover document
 * rendering and the icons.
 */
#include "FileServerFixture.h"
#include "InstantAnimations.h"
#include "RowSwipe.h"
#include "files/DocumentRenderer.h"
#include "files/ExternalFileOpenViewController.h"
#include "files/OpenOtherDocsViewController.h"
#include "files/OpenViewController.h"
#include "files/OpenVizDOCPDFViewController.h"
#include "files/OpenVizDOCViewController.h"
#include "files/ProjectRowCell.h"
#include "files/SaveViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableViewCell.h"
#include "sharing/ProjectName.h"
#include "show/NotificationNames.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <functional>

// The save, open and documents screens driven as the operator would, headless: what they
// post for the controller, what they ask, and what they do to the files.
namespace {
class ProjectScreensTest : public FileServerFixture {
protected:
    InstantAnimations instantAnimations_;

    ProjectScreensTest()
    {
        for (const QLatin1String name : {NotificationName::SaveItemsToFile.name,
                 NotificationName::LoadItemsFromFile.name, NotificationName::LoadOtherDocumentFromFile.name}) {
            // All three observers are registered with the fixture as their owner, so the single
            // removeObserver call in the destructor drops them together.
            NotificationCenter::defaultCenter().addObserver(
                name, nullptr,
                [this, name](const Notification& notification) {
                    // The payload is dereferenced unchecked, so each of the three names has to be
                    // posted with a QString, the full path of the file. A save of "Show" is
                    // recorded as "SaveItemsToFile:" followed by project("Show").
                    posted_.append(name + ":" + *notification.objectAs<QString>());
                },
                this);
        }
    }

    // The observers capture this, and the default centre lives on after the test. Left registered,
    // they would append to a destroyed fixture when a later test posts one of the names.
    ~ProjectScreensTest() override { NotificationCenter::defaultCenter().removeObserver(this); }

    // Builds the path without looking at the disk. Tests use the same string to create a file and
    // to state the expected post, so the comparison is exact, letter case included.
    QString project(const QString& name) const { return folders_.projects() + "/" + name + ".ostrella"; }

    std::unique_ptr<SaveViewController> saveScreen(const QString& name)
    {
        auto screen = std::make_unique<SaveViewController>(folders_.projects());
        screen->viewWillAppear(false);
        // The name goes in after viewWillAppear, so it replaces whatever the field holds by then.
        // Setting it from code does not count as typing, so the list still takes taps on this
        // screen.
        screen->textField()->setText(name);
        return screen;
    }

    std::unique_ptr<OpenViewController> openScreen()
    {
        // This screen stands in no window, which is enough for selecting rows and emitting button
        // signals. Tests that swipe build theirs through shownInNavigation instead.
        auto screen = std::make_unique<OpenViewController>(folders_.projects());
        screen->viewWillAppear(false);
        return screen;
    }

    // The screen as the root of a shown navigation stack, so that rows take the pointer.
    template <class Screen> std::shared_ptr<Screen> shownInNavigation(std::shared_ptr<Screen> screen)
    {
        // Kept in the fixture so that the screen stays shown after this returns. A second call
        // replaces the stack, and pointers into the earlier screen must not be used after that.
        navigation_ = std::make_unique<NavigationController>(screen);
        navigation_->view()->setFrame(QRect(0, 0, 540, 620));
        navigation_->view()->show();
        return screen;
    }

    // A sideways swipe over the row, then a touch on the "Delete" it offers (when it does).
    static bool swipeAndDelete(GroupedTableView* table, int section, int row)
    {
        // The result is false in two cases: there is no cell at this row, or the swipe brought up
        // no confirmation. It is true once the click has been sent, whether or not the file could
        // be deleted.
        TableViewCell* cell = table->cellForRow(section, row);
        if (!cell)
            return false;
        swipeRowLeft(cell);
        // Fetched after the swipe, because the swipe is what brings the button up.
        Button* confirm = table->deleteConfirmation();
        if (!confirm)
            return false;
        QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
        // Runs what the click left in the event queue before the caller looks at rows and files.
        QCoreApplication::processEvents();
        return true;
    }

    // Tests answer an alert by button index: 0 declines, 1 goes ahead. The last alert stays here
    // until clear, so a test with several steps has to clear it or compare it with the earlier
    // one.
    FakeAlertPresenter alerts_;
    // The clock behind delayed work. It moves by advance, so a test can stop just before and just
    // after a delay without really waiting.
    ManualScreenTime time_;
    QStringList posted_;
    std::unique_ptr<NavigationController> navigation_;
};

// An empty problem marks a name that must be accepted. "../Outside" is refused for its separator
// like "a/b", so a typed name cannot lead out of the projects folder.
TEST_F(ProjectScreensTest, SavePostsThePathOfAPlainNameAndRefusesOthers)
{
    const struct {
        QString name;
        QString problem;
    } cases[] = {
        {"Show (2) ü", {}},
        {"a/b", ProjectName::kSeparatorInName},
        {"../Outside", ProjectName::kSeparatorInName},
        {"", ProjectName::kEmptyName},
        {"Ostrella-Autosave", ProjectName::kAutosaveTaken},
    };
    for (const auto& c : cases) {
        // Both records are emptied for each case. Otherwise the alert of "a/b" would still be
        // there for "../Outside", which expects the same message, and the second case would pass
        // without being refused.
        posted_.clear();
        alerts_.clear();
        // The screen is a temporary that is gone at the end of this statement. The clock is not
        // advanced either, so a name that is not taken has to be posted within save itself.
        saveScreen(c.name)->save();
        if (c.problem.isEmpty()) {
            EXPECT_EQ(posted_, QStringList({"SaveItemsToFile:" + project(c.name)}));
            EXPECT_EQ(alerts_.lastAlert(), nullptr);
        } else {
            EXPECT_TRUE(posted_.isEmpty()) << c.name.toStdString();
            // Stops the test here, since the next line dereferences the alert.
            ASSERT_NE(alerts_.lastAlert(), nullptr);
            EXPECT_EQ(alerts_.lastAlert()->message(), c.problem);
        }
    }
}

TEST_F(ProjectScreensTest, OverwriteAsksOnlyForTheExactNameAndWritesAfterOK)
{
    write(project("Show"));
    write(project("Ostrella-Autosave"));
    // Differs from the file on disk in its first letter only. The save has to go through without a
    // question, so the check for an existing file must respect case.
    auto screen = saveScreen("show");
    EXPECT_EQ(screen->items(), QStringList({"Show"})) << "the autosave is not offered to be saved over";
    screen->save();
    EXPECT_EQ(posted_, QStringList({"SaveItemsToFile:" + project("show")})) << "another case is another file";
    EXPECT_EQ(alerts_.lastAlert(), nullptr);

    posted_.clear();
    // On the save screen the existing projects are in section 1. Selecting a row copies its name
    // into the field, so the next save has exactly the name of the file on disk.
    screen->tableView()->selectRow(1, 0);
    EXPECT_EQ(screen->textField()->text(), "Show");
    screen->save();
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    EXPECT_EQ(alerts_.lastAlert()->title(), "File already exists.");
    FakeAlertPresenter::tap(alerts_.lastAlert(), 0);
    // A full second is ten times the overwrite delay, so a write scheduled in spite of the refusal
    // would show up in posted_.
    time_.advance(1.0);
    EXPECT_TRUE(posted_.isEmpty());

    // Declining left the name in the field, so the same save can be tried again and asks again.
    screen->save();
    FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
    time_.advance(0.05);
    EXPECT_TRUE(posted_.isEmpty()) << "the overwrite waits a tenth of a second";
    // The two advances add up to 0.15 s. Nothing may be posted at 0.05 s, and the post must be
    // there once 0.1 s has passed.
    time_.advance(0.1);
    EXPECT_EQ(posted_, QStringList({"SaveItemsToFile:" + project("Show")}));
}

// While the name is typed the list takes no taps, and Return brings them back; Save stays
// live throughout, so a click on it takes what is typed.
TEST_F(ProjectScreensTest, TypingTheNameHoldsTheListUntilReturnButNotSave)
{
    write(project("Show"));
    auto screen = shownInNavigation(std::make_shared<SaveViewController>(folders_.projects()));
    screen->viewWillAppear(false);
    QWidget* window = navigation_->view();
    window->activateWindow();
    // Keyboard focus depends on an active window. If the window cannot be activated, the test ends
    // here instead of failing later on missing key presses.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(screen->textField()->becomeFirstResponder());
    QTest::keyClicks(screen->textField(), "x");
    EXPECT_TRUE(screen->saveButton()->isEnabled());
    screen->tableView()->selectRow(1, 0);
    // The field held "Untitled" when the screen appeared and the typed letter was appended. Had
    // the row been taken, the text would be "Show".
    EXPECT_EQ(screen->textField()->text(), "Untitledx") << "a listed name is not taken while typing";

    QTest::keyClick(screen->textField(), Qt::Key_Return);
    EXPECT_TRUE(screen->saveButton()->isEnabled());
    // The same selection that was ignored above now takes effect, which shows that Return is what
    // ended the hold.
    screen->tableView()->selectRow(1, 0);
    EXPECT_EQ(screen->textField()->text(), "Show");
    window->hide();
}

TEST_F(ProjectScreensTest, OpenConfirmsThenPostsTheChosenProject)
{
    write(project("Live Show"));
    write(project("Olive"));
    write(project("Dance"));
    auto screen = openScreen();
    EXPECT_TRUE(screen->editButton()->isEnabled());
    screen->searchTextDidChange("LIVE");
    EXPECT_EQ(screen->shownItems().size(), 3) << "typing only stores the text";
    // The search runs here and ignores case. "LIVE" is found in "Live Show" and inside "Olive",
    // but not in "Dance".
    screen->searchButtonClicked();
    EXPECT_EQ(screen->shownItems(), QStringList({"Live Show", "Olive"}));
    auto* olive = dynamic_cast<ProjectRowCell*>(screen->tableView()->cellForRow(0, 1));
    ASSERT_NE(olive, nullptr);
    // The file was written moments ago in this test, hence the relative date.
    EXPECT_EQ(olive->dateText(), "Today");

    // Row 1 counts within the filtered list. There it is "Olive", while in the full list of
    // "Dance", "Live Show" and "Olive" it would be "Live Show", so the post at the end shows that
    // the filter is respected.
    screen->tableView()->selectRow(0, 1);
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    EXPECT_EQ(alerts_.lastAlert()->title(), "Confirm Open");
    FakeAlertPresenter::tap(alerts_.lastAlert(), 0);
    EXPECT_TRUE(posted_.isEmpty());
    // After a refusal the same row can be selected again and puts the question anew.
    screen->tableView()->selectRow(0, 1);
    FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
    EXPECT_EQ(posted_, QStringList({"LoadItemsFromFile:" + project("Olive")}));
}

TEST_F(ProjectScreensTest, TheAutosaveIsListedApartOpenedAndNeverDeletedFromTheList)
{
    write(project("Show"));
    auto screen = openScreen();
    EXPECT_EQ(screen->numberOfSections(), 1) << "no autosave, no section for it";

    write(project("Ostrella-Autosave"));
    // The same screen appears a second time and must pick up the file written since, adding the
    // section without being rebuilt.
    screen->viewWillAppear(false);
    // The autosave stays out of the ordinary list even though its file lies in the same folder.
    EXPECT_EQ(screen->shownItems(), QStringList({"Show"}));
    ASSERT_EQ(screen->numberOfSections(), 2);
    EXPECT_EQ(screen->titleForHeader(OpenViewController::kAutosaveSection), "Autosave");
    auto* autosave
        = dynamic_cast<ProjectRowCell*>(screen->tableView()->cellForRow(OpenViewController::kAutosaveSection, 0));
    ASSERT_NE(autosave, nullptr);
    EXPECT_EQ(autosave->dateText(), "Today");
    EXPECT_FALSE(screen->canDeleteRow(OpenViewController::kAutosaveSection, 0));

    screen->tableView()->selectRow(OpenViewController::kAutosaveSection, 0);
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    // Opening the autosave goes through the same question and the same notification as any
    // project; only the path differs.
    FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
    EXPECT_EQ(posted_, QStringList({"LoadItemsFromFile:" + project("Ostrella-Autosave")}));
}

TEST_F(ProjectScreensTest, DeletingUnderAFilterRemovesTheRowsOwnFile)
{
    for (const char* name : {"Alpha", "Live Show", "Beta", "Olive"})
        write(project(name));
    auto screen = openScreen();
    screen->searchTextDidChange("live");
    screen->searchButtonClicked();
    screen->editSavedFiles();
    // In the filtered list row 1 is "Olive"; in the full sorted list it is "Beta". Using the row
    // number on the wrong list would delete "Beta", which the checks on the kept files would
    // catch.
    Button* deleteOlive = screen->tableView()->deleteButtonForRow(0, 1);
    ASSERT_NE(deleteOlive, nullptr);
    // Emitting the signal stands in for the touch, so the screen needs no window here.
    emit deleteOlive->touchUpInside();

    EXPECT_FALSE(QFile::exists(project("Olive")));
    for (const char* kept : {"Alpha", "Live Show", "Beta"})
        EXPECT_TRUE(QFile::exists(project(kept))) << kept;
    EXPECT_EQ(screen->items(), QStringList({"Alpha", "Beta", "Live Show"}));
    // The search stays in force after the deletion: the full list and the shown list each lose
    // "Olive" and nothing else.
    EXPECT_EQ(screen->shownItems(), QStringList({"Live Show"}));

    screen->searchTextDidChange("");
    // The button is fetched anew on every pass, because row 0 is another project after each
    // deletion.
    for (int left = 3; left > 0; --left)
        emit screen->tableView()->deleteButtonForRow(0, 0)->touchUpInside();
    EXPECT_TRUE(screen->items().isEmpty());
    EXPECT_FALSE(screen->editButton()->isEnabled());
    // Editing was switched on above and never switched off by the test, so the screen has to leave
    // it by itself when the last row goes.
    EXPECT_FALSE(screen->tableView()->isEditing());
}

TEST_F(ProjectScreensTest, ASwipedProjectRowDeletesItsFile)
{
    for (const char* name : {"Alpha", "Beta"})
        write(project(name));
    auto screen = shownInNavigation(std::make_shared<OpenViewController>(folders_.projects()));
    screen->viewWillAppear(false);
    // Read from the screen before the swipe, so the test follows the row it deletes and does not
    // depend on the sort order.
    const QString first = screen->shownItems().front();
    ASSERT_TRUE(swipeAndDelete(screen->tableView(), 0, 0));
    EXPECT_FALSE(QFile::exists(project(first)));
    EXPECT_EQ(screen->items().size(), 1);
}

// A project or document that cannot be deleted (here a folder has taken its file's place, which
// no one can remove as a file) keeps its row and says why: the row went as if deleted and came
// back at the next visit. One already gone (deleted from the file server) just leaves the list.
TEST_F(ProjectScreensTest, AFileThatCannotBeDeletedKeepsItsRowAndSaysWhy)
{
    // Lets two unrelated screen classes run through the same loop. show must be called before
    // rows, because rows reads whichever screen is on top of navigation_ and its reference cast
    // throws on any other type.
    const struct {
        const char* screen;
        std::function<QString(const QString& name)> path;
        std::function<GroupedTableView*()> show;
        std::function<int()> rows;
        const char* title;
    } screens[] = {
        {"open", [this](const QString& name) { return project(name); },
            [this] {
                // The local pointer ends with the lambda. The returned table stays usable through
                // the stack in navigation_ until the next show replaces it.
                auto open = shownInNavigation(std::make_shared<OpenViewController>(folders_.projects()));
                open->viewWillAppear(false);
                return open->tableView();
            },
            [this] { return int(dynamic_cast<OpenViewController&>(*navigation_->topViewController()).items().size()); },
            "Cannot Delete Project"},
        {"documents", [this](const QString& name) { return folders_.documents() + "/" + name + ".pdf"; },
            [this] {
                auto documents = shownInNavigation(
                    std::make_shared<OpenOtherDocsViewController>(folders_.documents(), folders_.visualiser()));
                documents->viewWillAppear(false);
                return documents->tableView();
            },
            [this] {
                return int(
                    dynamic_cast<OpenOtherDocsViewController&>(*navigation_->topViewController()).items().size());
            },
            "Cannot Delete Document"},
    };
    const struct {
        const char* name;
        std::function<void(const QString& path)> change;
        bool stays;
    } cases[] = {
        {"Blocked",
            [](const QString& path) {
                // The file has to go first, since a folder cannot be made where a file stands. The
                // inner folder leaves a non-empty folder at the path, which an ordinary file
                // removal cannot take away.
                QFile::remove(path);
                QDir().mkpath(path + "/inside");
            },
            true},
        {"Gone", [](const QString& path) { QFile::remove(path); }, false},
    };
    for (const auto& screen : screens) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(screen.screen) + ": " + c.name);
            const QString path = screen.path(c.name);
            write(path);
            GroupedTableView* table = screen.show();
            ASSERT_EQ(screen.rows(), 1);
            // The change comes after the screen has listed the file and before the swipe, so the
            // screen acts on a row that no longer matches the disk.
            c.change(path);
            // Alerts are not cleared between rounds, so a new one is recognised by differing from
            // the alert that was last before the swipe.
            const AlertView* before = alerts_.lastAlert();

            ASSERT_TRUE(swipeAndDelete(table, 0, 0));
            EXPECT_EQ(screen.rows(), c.stays ? 1 : 0);
            if (c.stays) {
                ASSERT_NE(alerts_.lastAlert(), before);
                EXPECT_EQ(alerts_.lastAlert()->title(), screen.title);
                EXPECT_TRUE(alerts_.lastAlert()->message().contains(c.name));
            } else {
                EXPECT_EQ(alerts_.lastAlert(), before) << "nothing to say";
            }
            // Removes the folder left by the "Blocked" case so that the next round again starts
            // with a single row. After "Gone" there is nothing at the path and the call does
            // nothing.
            QDir(path).removeRecursively();
        }
    }
}

// On the documents screen a swipe deletes a document but never offers the visualiser row; in
// "Pick a file" it only hides the row, and hiding the last one goes back to "Pick a project".
TEST_F(ProjectScreensTest, SwipedDocumentRowsAreDeletedOrHidden)
{
    write(folders_.documents() + "/Plot.pdf");
    write(folders_.visualiser() + "/Stage/plan.pdf");
    write(folders_.visualiser() + "/Stage/report.pdf");
    auto documents
        = shownInNavigation(std::make_shared<OpenOtherDocsViewController>(folders_.documents(), folders_.visualiser()));
    documents->viewWillAppear(false);
    EXPECT_FALSE(swipeAndDelete(documents->tableView(), 0, 0)) << "the visualiser row";
    // With a visualiser row in section 0, the documents are in section 1.
    ASSERT_TRUE(swipeAndDelete(documents->tableView(), 1, 0));
    EXPECT_FALSE(QFile::exists(folders_.documents() + "/Plot.pdf"));

    documents->tableView()->selectRow(0, 0);
    // Selecting a row pushes the next screen. The cast checks that it is the expected one and
    // gives access to its table.
    auto* projects = dynamic_cast<OpenVizDOCViewController*>(navigation_->topViewController());
    ASSERT_NE(projects, nullptr);
    projects->tableView()->selectRow(0, 0);
    auto* files = dynamic_cast<OpenVizDOCPDFViewController*>(navigation_->topViewController());
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->items(), QStringList({"plan.pdf", "report.pdf"}));
    ASSERT_TRUE(swipeAndDelete(files->tableView(), 0, 0));
    EXPECT_EQ(files->items(), QStringList({"report.pdf"}));
    EXPECT_TRUE(QFile::exists(folders_.visualiser() + "/Stage/plan.pdf")) << "the file stays";
    // After the first row is hidden, "report.pdf" has moved up to row 0. Hiding it empties the
    // list and pops this screen, so files must not be used afterwards.
    ASSERT_TRUE(swipeAndDelete(files->tableView(), 0, 0));
    EXPECT_EQ(navigation_->topViewController(), projects);
}

TEST_F(ProjectScreensTest, DocumentsScreenListsPDFsAndTheVisualiserRow)
{
    OpenOtherDocsViewController empty(folders_.documents(), folders_.visualiser());
    empty.viewWillAppear(false);
    // With nothing in the visualiser folder its section is left out, and the documents section
    // remains to carry the footer.
    EXPECT_EQ(empty.numberOfSections(), 1);
    EXPECT_EQ(empty.titleForFooter(0), "No files found");
    EXPECT_FALSE(empty.editButton()->isEnabled());

    write(folders_.documents() + "/Plot.pdf");
    write(folders_.documents() + "/Caps.PDF");
    write(folders_.visualiser() + "/Stage/report.pdf");
    OpenOtherDocsViewController screen(folders_.documents(), folders_.visualiser());
    screen.viewWillAppear(false);
    ASSERT_EQ(screen.numberOfSections(), 2);
    EXPECT_FALSE(screen.canEditRow(0, 0));
    // "Caps.PDF" is not listed: the match on the extension is case-sensitive.
    EXPECT_EQ(screen.items(), QStringList({"Plot.pdf"}));
    screen.tableView()->selectRow(1, 0);
    // Unlike a project, a document is posted on selection, without a question first.
    EXPECT_EQ(posted_, QStringList({"LoadOtherDocumentFromFile:" + folders_.documents() + "/Plot.pdf"}));
}

TEST_F(ProjectScreensTest, RendererDrawsPDFPagesTextAndPicturesButNotDamagedFiles)
{
    const QString pdf = folders_.documents() + "/Two Pages.pdf";
    {
        // The inner scope matters: the painter is destroyed first and then the writer, which
        // completes the file. Only then can the renderer read it.
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.drawText(100, 100, "One");
        writer.newPage();
        painter.drawText(100, 100, "Two");
    }
    const DocumentRenderer pages(pdf);
    ASSERT_EQ(pages.pageCount(), 2);
    const QImage first = pages.renderPage(0, 600);
    EXPECT_EQ(first.width(), 600);
    EXPECT_GT(first.height(), 600) << "an upright page";
    // pageSize must predict the rendered size exactly, so a layout can reserve the space before
    // the page is drawn.
    EXPECT_EQ(first.size(), pages.pageSize(0, 600));

    write(folders_.documents() + "/notes.txt", "Cue 1: house lights\nCue 2: blackout\n");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(folders_.documents() + "/plan.png");
    write(folders_.documents() + "/damaged.pdf", "%PDF-1.4 nothing more");
    // The length is given because the data begins with a zero byte; without it the array would end
    // there and be empty.
    write(folders_.documents() + "/binary.bin", QByteArray("\x00\x01\x02", 3));
    const DocumentRenderer notes(folders_.documents() + "/notes.txt");
    ASSERT_EQ(notes.pageCount(), 1);
    EXPECT_EQ(notes.renderPage(0, 600).width(), 600);
    const DocumentRenderer plan(folders_.documents() + "/plan.png");
    ASSERT_EQ(plan.pageCount(), 1);
    // The width of 40 is scaled to 600, a factor of 15, so the height of 20 becomes 300.
    EXPECT_EQ(plan.renderPage(0, 600).size(), QSize(600, 300));
    // A damaged, an unsupported and an absent file all give zero pages, so callers can test the
    // page count instead of handling an error.
    for (const char* unreadable : {"/damaged.pdf", "/binary.bin", "/missing.pdf"})
        EXPECT_EQ(DocumentRenderer(folders_.documents() + unreadable).pageCount(), 0) << unreadable;
}
} // namespace

// The project rows and the panel about a handed-over file show icons of their own, never a
// blank where the picture is missing.
TEST(FileScreensArtworkTest, ProjectRowsAndHandedOverFilesHaveTheirIcons)
{
    const QString icons[]
        = {ProjectRowCell::kProjectImage, ExternalFileOpenViewController::iconFor(ExternalFileIntake::Kind::Project),
            ExternalFileOpenViewController::iconFor(ExternalFileIntake::Kind::Fixture),
            ExternalFileOpenViewController::iconFor(ExternalFileIntake::Kind::Document)};
    // Each name is resolved to a picture, because a name alone says nothing about whether its
    // image can be loaded.
    for (const QString& icon : icons)
        EXPECT_FALSE(Image::named(icon).isNull()) << icon.toStdString();
}
