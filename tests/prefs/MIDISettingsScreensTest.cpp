/*
 * Drives the MIDI settings screens as a user would, by tapping rows, switches and buttons, and
 * checks the stored settings, the map files and the notifications that result. The fixture puts a
 * screen in a navigation controller and catches its alerts in a fake presenter, so a test can
 * press an alert's buttons itself. PostRecorder objects are made just before the action they watch
 * and count its posts. The map files are real files in the documents folder, so listing and
 * deleting are checked on disk.
 */
#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "PrefsFixture.h"
#include "RowSwipe.h"
#include "ScreenInput.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TextField.h"
#include "prefs/PrefsDisclosureTableCell.h"
#include "prefs/PrefsUISwitchTableCell.h"
#include "prefs/PrefsViewController.h"
#include "prefs/RCMidiViewController.h"
#include "prefs/SavedMIDIMappingsViewController.h"
#include "remote/MIDILearnRequest.h"
#include "remote/MIDIMapFile.h"
#include "remote/MIDIMapStore.h"
#include "remote/MIDISettingsKeys.h"
#include "remote/MIDISourceSelection.h"
#include "remote/RemoteNotifications.h"
#include "show/InputControlMap.h"
#include "show/NotificationNames.h"
#include "widgets/GroupedTableView.h"
#include "widgets/InputMapLearnableCell.h"
#include "widgets/PrefsSwitch.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The MIDI input settings and the saved maps, headless: their rows, switches, Learn buttons
// and the naming, choosing and deleting of map files.
namespace {
// Holds what the screens need around them; a test calls shown() for its first screen and then
// works through the table rows.
class MIDISettingsScreensTest : public PrefsFixture {
protected:
    // Lives as long as the test, so pushes and sheets are finished when the call that starts them
    // returns.
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        PrefsFixture::SetUp();
        // writeMap() only opens a file and makes no folders, so the documents folder must exist
        // first.
        QDir().mkpath(Folders::documents());
    }

    // Runs `prepare` before the navigation controller gets the screen, so what it sets is in place
    // when the rows are first built. The controller is kept in the fixture, and a second call
    // replaces it.
    template <class Screen> std::shared_ptr<Screen> shown(std::function<void(Screen&)> prepare = {})
    {
        auto screen = std::make_shared<Screen>();
        if (prepare)
            prepare(*screen);
        navigation = std::make_shared<NavigationController>(screen);
        navigation->view()->setFrame(QRect(0, 0, 320, 636));
        navigation->view()->show();
        // Called by hand, so that the screen does its work for appearing without relying on the
        // window system.
        screen->viewWillAppear(false);
        return screen;
    }
    // Empty both for a row without a value and for a cell of another kind, so a wrong row fails
    // the comparison instead of crashing.
    static QString valueOf(PrefsTableViewController& screen, int section, int row)
    {
        auto* cell = dynamic_cast<PrefsDisclosureTableCell*>(screen.tableView()->cellForRow(section, row));
        return cell ? cell->subTextLabel()->text() : QString();
    }
    static InputMapLearnableCell* commandRow(RCMidiViewController& screen, int row)
    {
        return dynamic_cast<InputMapLearnableCell*>(
            screen.tableView()->cellForRow(RCMidiViewController::kCommandSection, row));
    }
    // Leaves an empty file, which is enough where only names matter. A failed assertion here
    // leaves this helper but not the test that called it.
    static void writeMap(const QString& fileName)
    {
        QFile file(QDir(Folders::documents()).filePath(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    static QString selected() { return defaults().stringForKey(MIDIMapStore::selectedMapKey).value_or(QString()); }

    FakeAlertPresenter alerts;
    std::shared_ptr<NavigationController> navigation;
    // Read through a function each time the screen asks, so a test can change it while the screen
    // is up.
    bool midiAvailable = false;
};

TEST_F(MIDISettingsScreensTest, SettingsRowsShowTheStoredValuesAndLearnedCommands)
{
    // Channel 0 is stored for every channel and shown as "All"; other numbers are shown as they
    // are.
    defaults().setInteger(MIDISettingsKey::MListenChannel, 0);
    // Keyed by command number. Command 10 gets a note-on for note 0x3c = 60 with velocity 0, which
    // MIDI reads as a note off; command 60 gets control change 7.
    MIDIMaps learned;
    (*learned.globals)["10"] = QByteArray::fromHex("90 3c 00 00");
    (*learned.globals)["60"] = QByteArray::fromHex("b1 07 40 00");
    QDir().mkpath(MIDIMapStore::mapsFolder());
    // Written before the screen is made, so that the learned commands are there when it loads its
    // maps.
    ASSERT_TRUE(MIDIMapFile::write(MIDIMapStore::defaultMapPath(), learned));
    auto midi = shown<RCMidiViewController>(
        [this](RCMidiViewController& screen) { screen.setMIDIAvailability([this] { return midiAvailable; }); });
    EXPECT_EQ(midi->title(), "MIDI Input");
    EXPECT_EQ(valueOf(*midi, 1, 1), "All");
    EXPECT_EQ(valueOf(*midi, 1, 2), "Default");
    defaults().setInteger(MIDISettingsKey::MListenChannel, 10);
    midi->reloadData();
    EXPECT_EQ(valueOf(*midi, 1, 1), "10");

    const auto& commands = midi->midiGlobalsMap().commands;
    ASSERT_FALSE(commands.empty());
    QStringList titles;
    for (int row = 0; row < int(commands.size()); ++row) {
        InputMapLearnableCell* cell = commandRow(*midi, row);
        ASSERT_NE(cell, nullptr);
        // Without a MIDI source no command can be learned, but the button's title must still show
        // what was learned before.
        EXPECT_FALSE(cell->learnButton()->isEnabled());
        if (commands[size_t(row)]->commandType() == 10 || commands[size_t(row)]->commandType() == 60)
            titles << cell->learnButton()->currentTitle();
        else
            EXPECT_EQ(cell->learnButton()->currentTitle(), "Learn");
    }
    // Sorted, so the test does not depend on the order of the commands in the table.
    titles.sort();
    EXPECT_EQ(titles, QStringList({"Control Change 7", "Note Off 60"}));

    // A source connecting reloads the rows: their Learn buttons wake up and arm learning.
    midiAvailable = true;
    NotificationCenter::defaultCenter().post(MIDISourceSelection::deviceConnectedNotification);
    // Fetched again after the reload instead of using a cell from the loop above.
    InputMapLearnableCell* first = commandRow(*midi, 0);
    ASSERT_TRUE(first->learnButton()->isEnabled());
    PostRecorder learn{NotificationName::GlobalMIDILearnDidEnable};
    ScreenInput::tap(first->learnButton());
    ASSERT_EQ(learn.posts.size(), 1u);
    const auto* request = learn.posts.front().objectAs<MIDILearnRequest>();
    ASSERT_NE(request, nullptr);
    // Compares pointers: the request must carry the very map object the row stands for, and the
    // screen must remember the same one.
    EXPECT_EQ(std::get<std::shared_ptr<InputControlMap>>(request->item), commands.front());
    EXPECT_EQ(midi->controlMapInLearn(), commands.front());

    // What the learn sheet stores comes back through the reload of the command table.
    auto globals = std::make_shared<MIDIMessageMap>();
    (*globals)[QString::number(*commands.front()->commandType())] = QByteArray::fromHex("c0 05 00 00");
    // Stores a program change under the first command's own number, as the learn sheet would, and
    // hands the maps over as the notification's object.
    NotificationCenter::defaultCenter().post(MIDIMapStore::reloadGlobalMapTableNotification, globals);
    EXPECT_EQ(commandRow(*midi, 0)->learnButton()->currentTitle(), "Program Change 5");
}

TEST_F(MIDISettingsScreensTest, SwitchesStoreAndAnnounceTheirChoicesAndResetAsksFirst)
{
    auto midi = shown<RCMidiViewController>();
    PostRecorder msc{RCMidiViewController::kMscChoiceDidChangeNotification};
    PostRecorder dependent{NotificationName::MIDIMapChannelDependentChange};
    // Looks the cell up on each call, so it also works after a reload has replaced the rows.
    const auto toggle = [&](int section, int row) {
        auto* cell = dynamic_cast<PrefsUISwitchTableCell*>(midi->tableView()->cellForRow(section, row));
        ASSERT_NE(cell, nullptr);
        ScreenInput::tap(cell->switchControl());
    };
    const bool mscBefore = defaults().boolForKey(MIDISettingsKey::MIDIMSCInputEnabled);
    toggle(0, 0);
    // The second tap restores the stored value, yet both taps must be announced.
    toggle(0, 0);
    EXPECT_EQ(msc.posts.size(), 2u);
    EXPECT_EQ(defaults().boolForKey(MIDISettingsKey::MIDIMSCInputEnabled), mscBefore);
    toggle(1, 3);
    EXPECT_EQ(dependent.posts.size(), 1u);
    // The channel match announces even a value that is already stored.
    midi->reloadData();
    auto* match = dynamic_cast<PrefsUISwitchTableCell*>(midi->tableView()->cellForRow(1, 3));
    // Set from code, the switch shows the opposite of the stored value and announces nothing. The
    // tap then flips it back to what is stored, and that must still be posted: two posts in all,
    // not three.
    match->switchControl()->setOn(!match->switchControl()->isOn());
    toggle(1, 3);
    EXPECT_EQ(dependent.posts.size(), 2u);

    PostRecorder reset{NotificationName::MIDIMapNeedsReset};
    midi->resetMIDIMap();
    ASSERT_NE(alerts.lastAlert(), nullptr);
    EXPECT_EQ(alerts.lastAlert()->title(), "Confirm Reset");
    // Button 0 cancels and button 1 confirms. Asking for the reset only shows the alert; the
    // notification waits for the second button.
    alerts.lastAlert()->buttonTapped(0);
    EXPECT_TRUE(reset.posts.empty());
    midi->resetMIDIMap();
    alerts.lastAlert()->buttonTapped(1);
    EXPECT_EQ(reset.posts.size(), 1u);
}

TEST_F(MIDISettingsScreensTest, TheSelectedMapRowOpensTheSavedMaps)
{
    auto settings = shown<PrefsViewController>();
    ASSERT_TRUE(ScreenInput::tapRow(*settings, 4, 0));
    // The casts give null if another kind of screen is on top, so each step proves that the tap
    // pushed the right one.
    auto* midi = dynamic_cast<RCMidiViewController*>(navigation->topViewController());
    ASSERT_NE(midi, nullptr);
    ASSERT_TRUE(ScreenInput::tapRow(*midi, 1, 2));
    auto* maps = dynamic_cast<SavedMIDIMappingsViewController*>(navigation->topViewController());
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->title(), "Selected Map");
}

TEST_F(MIDISettingsScreensTest, SavedMapsListDefaultFirstAndSelectOrDeleteFiles)
{
    writeMap("Club.midimap");
    writeMap("Loud.MIDIMAP");
    auto maps = shown<SavedMIDIMappingsViewController>();
    // Only the lower-case suffix is listed, so "Loud.MIDIMAP" is left out. "Default" is not among
    // the items but takes row 0, so row n shows item n - 1, and one item makes two rows.
    EXPECT_EQ(maps->items(), QStringList({"Club.midimap"}));
    EXPECT_EQ(maps->numberOfRows(0), 2);
    EXPECT_EQ(maps->tableView()->cellForRow(0, 0)->accessoryType(), TableViewCell::AccessoryType::Checkmark);
    EXPECT_FALSE(maps->canEditRow(0));

    PostRecorder changes{MIDIMapStore::kSelectedMapDidChangeNotification};
    ASSERT_TRUE(ScreenInput::tapRow(*maps, 0, 1));
    EXPECT_EQ(selected(), "Club.midimap");
    ASSERT_EQ(changes.posts.size(), 1u);
    EXPECT_EQ(maps->tableView()->cellForRow(0, 1)->accessoryType(), TableViewCell::AccessoryType::Checkmark);
    ASSERT_TRUE(ScreenInput::tapRow(*maps, 0, 1));
    // Choosing the map that is already selected posts nothing more.
    EXPECT_EQ(changes.posts.size(), 1u);

    // "Default" stays whatever happens; deleting the selected map falls back to it.
    maps->deleteRow(0);
    maps->deleteRow(1);
    // Checked on disk as well: the row goes together with its file.
    EXPECT_FALSE(QFile::exists(QDir(Folders::documents()).filePath("Club.midimap")));
    EXPECT_EQ(maps->numberOfRows(0), 1);
    EXPECT_EQ(selected(), "Default");
    // Falling back to "Default" is announced without an object.
    EXPECT_FALSE(changes.posts.back().object.has_value());
}

// A sideways stroke across a row, as the pointer makes it.
void swipeRow(PrefsTableViewController& screen, int row)
{
    TableViewCell* cell = screen.tableView()->cellForRow(0, row);
    ASSERT_NE(cell, nullptr);
    swipeRowLeft(cell);
}

TEST_F(MIDISettingsScreensTest, SwipingAMapFileOffersDeleteAndItsButtonDeletesIt)
{
    writeMap("Club.midimap");
    writeMap("Loud.midimap");
    auto maps = shown<SavedMIDIMappingsViewController>();
    GroupedTableView* table = maps->tableView();

    // "Default" cannot be deleted: a swipe over it offers nothing.
    swipeRow(*maps, 0);
    EXPECT_EQ(table->deleteConfirmation(), nullptr);

    // A swipe offers Delete; a touch elsewhere takes it away and deletes nothing.
    swipeRow(*maps, 1);
    ASSERT_NE(table->deleteConfirmation(), nullptr);
    // Row 2 is the other file: the touch must only close the offer, neither deleting nor removing
    // a row.
    ScreenInput::tap(table->cellForRow(0, 2));
    EXPECT_EQ(table->deleteConfirmation(), nullptr);
    EXPECT_EQ(maps->items().size(), 2u);

    // Row 1 shows the first item, whichever file that is, so the test does not depend on the sort
    // order.
    const QString swiped = maps->items().front();
    swipeRow(*maps, 1);
    ASSERT_NE(table->deleteConfirmation(), nullptr);
    ScreenInput::tap(table->deleteConfirmation());
    EXPECT_FALSE(QFile::exists(QDir(Folders::documents()).filePath(swiped)));
    EXPECT_EQ(maps->items().size(), 1u);
    EXPECT_FALSE(maps->items().contains(swiped));

    // While a name is typed the rows are left alone.
    maps->createNewMappingFile();
    swipeRow(*maps, 1);
    EXPECT_EQ(table->deleteConfirmation(), nullptr);
}

TEST_F(MIDISettingsScreensTest, NamingAMapRefusesWhatCannotBeAPlainNewFile)
{
    writeMap("Club.midimap");
    auto maps = shown<SavedMIDIMappingsViewController>();
    PostRecorder creations{NotificationName::CreateNewMIDIMap};
    maps->createNewMappingFile();
    EXPECT_TRUE(maps->isNaming());
    // Cancel takes the place of the New button for as long as a name is being typed.
    EXPECT_EQ(maps->navigationItem().rightBarButtonItem(), maps->cancelButton());
    TextField* field = maps->nameFieldView().nameField();

    struct Case {
        QString typed;
        QString alertTitle;
    };
    // "Club" collides because the suffix is added before looking for the file. "../Show" would
    // leave the documents folder, and ".hidden" starts with a dot; both are refused before
    // anything is created.
    const Case refused[] = {
        {"", "Name too short"},
        {"Club", "Mapping already exists"},
        {"../Show", "Invalid name"},
        {".hidden", "Invalid name"},
    };
    for (const Case& c : refused) {
        // Cleared each time, so the alert checked below was raised by this case and not by the one
        // before.
        alerts.clear();
        field->setText(c.typed);
        EXPECT_FALSE(maps->textFieldShouldReturn(field)) << c.typed.toStdString();
        ASSERT_NE(alerts.lastAlert(), nullptr) << c.typed.toStdString();
        EXPECT_EQ(alerts.lastAlert()->title(), c.alertTitle);
    }
    EXPECT_TRUE(creations.posts.empty());

    // A long name is cut to 24 characters first; the second return creates the file.
    field->setText(QString(30, QLatin1Char('a')));
    // The first return only shortens the text, 30 letters to 24, and keeps the field open so the
    // user can see the new name; the unchanged text is then accepted.
    EXPECT_FALSE(maps->textFieldShouldReturn(field));
    EXPECT_EQ(field->text(), QString(24, QLatin1Char('a')));
    EXPECT_TRUE(maps->textFieldShouldReturn(field));
    // The screen posts the full path of the new map, suffix included, exactly once.
    ASSERT_EQ(creations.posts.size(), 1u);
    EXPECT_EQ(*creations.posts.front().objectAs<QString>(),
        QDir(Folders::documents()).filePath(QString(24, QLatin1Char('a')) + ".midimap"));
    // Success leaves naming mode, empties the field for the next time and brings the New button
    // back.
    EXPECT_FALSE(maps->isNaming());
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(maps->navigationItem().rightBarButtonItem(), maps->newButton());
}

} // namespace
