/*
 * Drives an ApplicationLifecycle through launch, activation, the Wi-Fi check, autosaving and
 * quitting, and checks what each leaves behind. Tests shape the show, the user defaults or the
 * polled status first, then call the lifecycle's steps in the order of a real launch:
 * didFinishLaunching, then didBecomeActive or workingAnimationDidLoad, and quit at the end.
 * Results are read back from the autosave file, the recorded alerts, the mocked window and the
 * engine's state. Time comes from a manual clock, so waits of seconds cost none, while work left
 * to the main loop or a thread is awaited with waitUntil or waitForBackgroundAutosaves.
 */
#include "core/ApplicationLifecycle.h"

#include "LogCapture.h"
#include "ShowFixtures.h"
#include "WaitUntil.h"
#include "core/ProjectStore.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ThreadSanitizer.h"
#include "platform/foundation/ThreadStart.h"
#include "show/NotificationNames.h"
#include "show/ProjectFile.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <mutex>
#include <set>

using namespace ShowFixtures;

namespace {
// A file that cannot be opened gives an empty array, just as an empty file does, so callers make
// sure beforehand that the file was written.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT ends only this helper, not the calling test. The file is closed, and so flushed, when
// the helper returns, which lets the next line of a test read all of it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A session bus of the test's own (the process's session bus from then on) with a screen saver
// on it that keeps the inhibitions it holds.
class ScreenSaverOnAPrivateBus final : public QDBusVirtualObject {
public:
    ScreenSaverOnAPrivateBus()
    {
        // Without forking, the daemon stays the direct child of QProcess, so the destructor can
        // kill it. It prints its address on standard output, where readLine() below picks it up.
        daemon_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(kPatienceMs))
            return;
        const QByteArray address = daemon_.readLine().trimmed();
        // Qt opens its shared session connection on first use and keeps it, so the address must be
        // in place before anything asks for that connection.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        // The service gets a named connection of its own, apart from Qt's shared session
        // connection, so that caller and screen saver are two separate peers on the bus.
        bus_ = QDBusConnection::connectToBus(QString::fromLatin1(address), kConnectionName);
        // Stays false if either the name or the path cannot be registered, or if the daemon never
        // came up; the test then skips instead of failing.
        running_ = bus_.registerService(kService) && bus_.registerVirtualObject(kPath, this);
    }
    // Takes things down in reverse: the object leaves the bus first so that no call reaches it
    // while it is being destroyed, and the wait keeps QProcess from being destroyed with its child
    // still running.
    ~ScreenSaverOnAPrivateBus() override
    {
        bus_.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(kConnectionName);
        daemon_.kill();
        daemon_.waitForFinished();
    }

    bool isRunning() const { return running_; }
    // Takes the lock because the count may be asked for on another thread than the one handling a
    // message.
    size_t inhibitionsHeld() const
    {
        const std::lock_guard lock(mutex_);
        return held_.size();
    }

    QString introspect(const QString&) const override { return {}; }
    // Hands out cookies 1, 2, 3 and so on, and counts an inhibition as held until its own cookie
    // comes back. An unknown cookie erases nothing and returns false. So does a missing argument,
    // which reads as 0, a number that is not handed out because the counter goes up before it is
    // used.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const std::lock_guard lock(mutex_);
        if (message.member() == "Inhibit") {
            held_.insert(++lastCookie_);
            return connection.send(message.createReply(QVariant::fromValue(lastCookie_)));
        }
        if (message.member() == "UnInhibit")
            return held_.erase(message.arguments().value(0).toUInt()) == 1;
        // False tells Qt that the message was not handled here.
        return false;
    }

private:
    static inline const QString kConnectionName = QStringLiteral("screen saver");
    static inline const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
    QProcess daemon_;
    // QDBusConnection has no default constructor, so the member starts unconnected and is replaced
    // once the daemon's address is known.
    QDBusConnection bus_{QString()};
    bool running_ = false;
    mutable std::mutex mutex_;
    std::set<quint32> held_;
    quint32 lastCookie_ = 0;
};

// Holds everything the lifecycle under test borrows: the alerts, the clock and the answer to its
// status poll. The show and the controller come from ControllerTest.
class ApplicationLifecycleTest : public ControllerTest {
protected:
    ApplicationLifecycleTest()
    {
        Screens screens;
        screens.alerts = &alerts;
        controller->registerScreens(screens);
        // Lets the Wi-Fi wait run its full ten seconds of clock time without a test having to
        // advance the clock by hand.
        clock.setAutoAdvance(true);
    }

    // Registers the screens again, this time with a window. The alerts are named once more because
    // a fresh Screens value starts without them.
    void registerWindow(MockMainWindow& window)
    {
        Screens screens;
        screens.alerts = &alerts;
        screens.mainWindow = &window;
        controller->registerScreens(screens);
    }

    // Builds the lifecycle on first use, so a test can set defaults, status or screens before it
    // exists. After lifecycle_.reset() the next call builds a new one, which stands for another
    // launch within the same test.
    ApplicationLifecycle& lifecycle()
    {
        if (!lifecycle_) {
            lifecycle_ = controller->makeLifecycle(clock, [this] {
                ++polls;
                return status.load();
            });
        }
        return *lifecycle_;
    }

    RecordedAlerts alerts;
    ManualClock clock;
    // Tests of missing Wi-Fi set this to 0; with the value given here the check finds the network.
    // It is atomic, like the poll counter, because the wait can poll from a thread of its own.
    std::atomic<int> status{2};
    std::atomic<int> polls{0};
    // Declared last so that it is destroyed first: its status callback uses polls and status, and
    // it was made with the clock.
    std::unique_ptr<ApplicationLifecycle> lifecycle_;
};

} // namespace

// The show is saved and then emptied in memory, so a cue that turns up later can only have come
// from the file.
TEST_F(ApplicationLifecycleTest, AnAutosaveFoundAtLaunchIsOpenedWhenTheConsoleBecomesActive)
{
    setTracks({dimmer(10)});
    addRecordedCue("Kept");
    ASSERT_TRUE(controller->projects().autosave());
    show().trackItems.clear();
    show().cueScenes.clear();

    lifecycle().didFinishLaunching();
    // The wish to open the autosave stands from the launch until the console becomes active, which
    // uses it up.
    EXPECT_TRUE(lifecycle().shouldOpenAutosaveItem());
    lifecycle().didBecomeActive();
    EXPECT_FALSE(lifecycle().shouldOpenAutosaveItem());
    EXPECT_TRUE(show().cueScenes.empty()) << "loaded on a later pass of the main loop";
    waitUntil([&] { return !show().cueScenes.empty(); });
    ASSERT_EQ(show().cueScenes.size(), 1u);
    EXPECT_EQ(show().cueScenes[0]->name(), "Kept");
    EXPECT_EQ(show().trackItems.size(), 1u);

    // One restored cue and one added cue make the two expected in the file, which shows that
    // quitting wrote the present show and not the old one.
    addRecordedCue("Added");
    lifecycle().quit();
    EXPECT_EQ(ProjectFile::read(ProjectStore::autosavePath())->cueScenes.size(), 2u)
        << "once opened, quitting autosaves";
}

// The autosave holds only the cue "Autosaved" and the good project only "Given", so the name of
// the single cue left tells which file won. A missing file, one with the wrong extension and a
// truncated one must each leave the autosave's show in place.
TEST_F(ApplicationLifecycleTest, AProjectNamedAtLaunchIsOpenedAfterTheAutosaveAndABadOneIsLogged)
{
    setTracks({dimmer(10)});
    addRecordedCue("Given");
    const QString given = TestHome::path() + "/given.ostrella";
    ASSERT_TRUE(controller->projects().saveItemsToFile(given));
    const QString cut = TestHome::path() + "/cut.ostrella";
    // Keeps the right extension but only the first 300 bytes, so the file is turned down for its
    // content and not for its name.
    writeBytes(cut, fileBytes(given).left(300));
    const QString text = TestHome::path() + "/notes.txt";
    writeBytes(text, "notes");
    show().cueScenes.clear();
    addRecordedCue("Autosaved");
    ASSERT_TRUE(controller->projects().autosave());

    struct Case {
        QString path;
        const char* expectedCue;
        const char* expectedLog;
    };
    const Case cases[] = {
        {given, "Given", "Opening the project"},
        {TestHome::path() + "/gone.ostrella", "Autosaved", "Not opened"},
        {text, "Autosaved", "Not opened"},
        {cut, "Autosaved", "Not opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Each case is a launch of its own; the old lifecycle has already used up its wish to open
        // the autosave.
        lifecycle_.reset();
        show().cueScenes.clear();
        LogCapture log;
        lifecycle().setLaunchProject(c.path);
        lifecycle().didFinishLaunching(QUrl::fromLocalFile(c.path));
        lifecycle().didBecomeActive();
        waitUntil([&] { return !show().cueScenes.empty(); });
        // Exactly one cue means that the named project replaced the autosave's show instead of
        // being added to it.
        ASSERT_EQ(show().cueScenes.size(), 1u);
        EXPECT_EQ(show().cueScenes[0]->name(), c.expectedCue);
        EXPECT_TRUE(log.contains(c.expectedLog)) << log.lines().join("\n").toStdString();
        EXPECT_TRUE(log.contains(c.path));
    }
}

// The return value says whether the launch took the file on, which needs an existing file with the
// project extension. The output is marked as changed for any URL, even a refused one, but not when
// there is none. The stored mode 3 comes out as 1 in each case.
TEST_F(ApplicationLifecycleTest, LaunchRestoresTheOutputModeAndAnswersForAHandedOverFile)
{
    UserDefaults::standard().setInteger("SelectedOutputMode", 3);
    const QString project = TestHome::path() + "/handed.ostrella";
    const QString other = TestHome::path() + "/handed.txt";
    // Both files are left empty, so the answer cannot depend on their content.
    for (const QString& path : {project, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        QUrl url;
        bool handedOver;
        bool outputChanged;
    };
    const Case cases[] = {
        {QUrl::fromLocalFile(project), true, true},
        {QUrl::fromLocalFile(other), false, true},
        {QUrl::fromLocalFile(TestHome::path() + "/gone.ostrella"), false, true},
        {QUrl(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        // One lifecycle serves all four cases, so the flag has to be cleared or an earlier case
        // would answer for a later one.
        controller->engine().state().outputChanged = false;
        EXPECT_EQ(lifecycle().didFinishLaunching(c.url), c.handedOver);
        EXPECT_EQ(controller->engine().state().outputChanged, c.outputChanged);
        EXPECT_EQ(controller->engine().state().appDataOutputMode, 1);
    }
}

TEST_F(ApplicationLifecycleTest, WithoutWiFiAfterASenderRanTheWaitGivesUpAfterTenSecondsAndWarns)
{
    status = 0;
    controller->state().wasConnectedBeforeSleep = true;
    UserDefaults::standard().setBool(SettingsKey::NodeEnabled, true);

    lifecycle().workingAnimationDidLoad();
    // The warning comes at the end of the wait, so the poll count is complete once a title has
    // been recorded.
    waitUntil([&] { return !alerts.titles.isEmpty(); });

    EXPECT_EQ(alerts.titles, QStringList{"Ostrella Warning"});
    // Giving up also switches the sender's own setting off.
    EXPECT_FALSE(UserDefaults::standard().boolForKey(SettingsKey::NodeEnabled));
    // One poll every 1/30 s for 10 s, give or take the first and the last.
    EXPECT_NEAR(polls.load(), 300, 4);
}

// The cues are cleared between the two quits, so a second autosave would write none; one cue still
// in the file proves that only the first quit saved.
TEST_F(ApplicationLifecycleTest, QuittingAutosavesOnceAndForgetsThePresetNameLists)
{
    setTracks({dimmer(10), dimmer(20)});
    addRecordedCue("Last");
    UserDefaults::standard().setObject("PresetModels", QStringList{"Model"});
    UserDefaults::standard().setObject("PresetMfgrs", QStringList{"Maker"});

    lifecycle().quit();
    EXPECT_TRUE(lifecycle().hasTerminated());
    EXPECT_TRUE(controller->state().isAsleep);
    EXPECT_FALSE(UserDefaults::standard().hasValue("PresetModels"));
    EXPECT_FALSE(UserDefaults::standard().hasValue("PresetMfgrs"));
    const auto saved = ProjectFile::read(ProjectStore::autosavePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->trackItems.size(), 2u);
    EXPECT_EQ(saved->cueScenes.size(), 1u);

    show().cueScenes.clear();
    lifecycle().quit();
    EXPECT_EQ(ProjectFile::read(ProjectStore::autosavePath())->cueScenes.size(), 1u) << "the second quit does nothing";
}

// Between launch and activation the show in memory is still empty while the autosave holds the
// operator's work. A quit at that point must not write the empty show over it, and comparing bytes
// catches a rewrite that a count of cues could miss.
TEST_F(ApplicationLifecycleTest, QuittingBeforeTheAutosaveIsOpenedLeavesItAsItWas)
{
    setTracks({dimmer(10)});
    addRecordedCue("Kept");
    ASSERT_TRUE(controller->projects().autosave());
    const QByteArray saved = fileBytes(ProjectStore::autosavePath());
    show().trackItems.clear();
    show().cueScenes.clear();

    lifecycle().didFinishLaunching();
    lifecycle().quit();

    EXPECT_TRUE(lifecycle().hasTerminated());
    EXPECT_EQ(fileBytes(ProjectStore::autosavePath()), saved);
}

// Covers the whole path of a damaged autosave: it fails to open, is renamed with a time stamp, the
// alert names both the reason and the new file, and the following quit writes a readable autosave
// under the usual name.
TEST_F(ApplicationLifecycleTest, AnUnreadableAutosaveIsMovedAsideAndTheOperatorIsToldWhy)
{
    setTracks({dimmer(10)});
    addRecordedCue("Lost");
    ASSERT_TRUE(controller->projects().autosave());
    const QByteArray cut = fileBytes(ProjectStore::autosavePath()).left(200);
    writeBytes(ProjectStore::autosavePath(), cut);
    show().trackItems.clear();
    show().cueScenes.clear();

    lifecycle().didFinishLaunching();
    lifecycle().didBecomeActive();
    waitUntil([&] { return !alerts.titles.isEmpty(); });
    ASSERT_EQ(alerts.titles, QStringList{"Cannot Open Project"});
    EXPECT_TRUE(alerts.presented[0].message.contains("cut short")) << alerts.presented[0].message.toStdString();
    lifecycle().quit();

    const QDir projects(QFileInfo(ProjectStore::autosavePath()).path());
    // The time in the name is not known beforehand, so a wildcard finds the file and the pattern
    // below then checks the exact form: a date with dashes, a space and six digits.
    const QStringList damaged = projects.entryList({"Ostrella-Autosave (damaged *).ostrella"});
    ASSERT_EQ(damaged.size(), 1);
    EXPECT_TRUE(QRegularExpression(R"(^Ostrella-Autosave \(damaged \d{4}-\d\d-\d\d \d{6}\)\.ostrella$)")
                    .match(damaged[0])
                    .hasMatch());
    EXPECT_TRUE(alerts.presented[0].message.contains(damaged[0]));
    // The damaged bytes are kept unaltered, so nothing that might still be recovered is lost.
    EXPECT_EQ(fileBytes(projects.filePath(damaged[0])), cut);
    ASSERT_TRUE(ProjectFile::read(ProjectStore::autosavePath())) << "autosaves go on in a file of their own";
}

// The quiet time runs from the latest change. The first change comes at 0 s and the fader's at 2
// s; at 4 s only 2 s have been quiet and nothing is written, at 5 s it is 3 s and the file
// appears.
TEST_F(ApplicationLifecycleTest, AChangedShowIsAutosavedOnceItHasBeenQuietForAFewSeconds)
{
    using std::chrono::seconds;
    lifecycle().didFinishLaunching();
    // Moves the clock, gives the lifecycle its chance to save and waits for the background write
    // before reading, as the file might otherwise not be there yet. The result is empty when there
    // is no autosave.
    const auto autosaveAfter = [&](seconds wait) {
        clock.advance(wait);
        lifecycle().autosaveWhenQuiet();
        controller->projects().waitForBackgroundAutosaves();
        return ProjectFile::read(ProjectStore::autosavePath());
    };
    setTracks({dimmer(10)});
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
    clock.advance(seconds(2));
    NotificationCenter::defaultCenter().post(
        NotificationName::OutputDataDidChangeFromFader, show().trackObjectAtIndex(0));

    EXPECT_FALSE(autosaveAfter(seconds(2))) << "a later change restarts the wait";
    const auto saved = autosaveAfter(seconds(1));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->trackItems.size(), 1u);

    // With the file gone, any further autosave would show as a new one, however long the show
    // stays quiet.
    QFile::remove(ProjectStore::autosavePath());
    EXPECT_FALSE(autosaveAfter(seconds(10))) << "nothing changed since";
}

// A crash after a recall or a GO brings back the look that was on stage, not an older one; a
// recall or a GO is no edit, so opening another project does not ask for them.
TEST_F(ApplicationLifecycleTest, ARecalledCueOrAMovedStackPositionIsAutosavedOnceQuietWithoutCountingAsUnsaved)
{
    lifecycle().didFinishLaunching();
    setTracks({dimmer(10)});
    const CuePtr first = addRecordedCue("First");
    const CuePtr second = addRecordedCue("Second");
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    for (const CuePtr& item : {first, second})
        stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(item));
    show().playbackStacks = {stack};
    // Saving by name makes the show count as saved, so an unsaved mark seen later must come from
    // the recall or the step.
    NotificationCenter::defaultCenter().post(NotificationName::SaveItemsToFile, TestHome::path() + "/show.ostrella");
    ASSERT_FALSE(controller->projects().hasUnsavedChanges());

    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool(const ProjectFile&)> saved;
    };
    // Each case pairs an action with what it must leave in the file: the second cue marked active,
    // or the second position of the stack selected.
    const Case cases[] = {
        {"a cue recalled in the mixer",
            [&] {
                second->setIsActive(true);
                NotificationCenter::defaultCenter().post(NotificationName::LoadCueSceneFromOutputController, second);
            },
            [](const ProjectFile& file) { return file.cueScenes.at(1)->isActive(); }},
        {"a stack step", [&] { controller->engine().forwardInCueStack(show().playbackStacks); },
            [](const ProjectFile& file) { return file.selectedCueIndex == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before each case so that the file read below was written because of this action.
        QFile::remove(ProjectStore::autosavePath());
        c.act();
        // Gives work that the action left to the main loop its turn before the clock moves on.
        QCoreApplication::processEvents();
        clock.advance(std::chrono::seconds(3));
        lifecycle().autosaveWhenQuiet();
        controller->projects().waitForBackgroundAutosaves();
        const auto autosaved = ProjectFile::read(ProjectStore::autosavePath());
        ASSERT_TRUE(autosaved);
        EXPECT_TRUE(c.saved(*autosaved));
        EXPECT_FALSE(controller->projects().hasUnsavedChanges());
    }
}

// The steps build on each other, so their order matters: the autosave must leave the mark of the
// change before it, the failed load that of the colour change, and the last step opens the file
// written by the save by name.
TEST_F(ApplicationLifecycleTest, UnsavedChangesAreThoseSinceTheShowWasLastSavedByNameOrOpened)
{
    lifecycle().didFinishLaunching();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    const QString saved = TestHome::path() + "/saved.ostrella";
    struct Step {
        const char* what;
        std::function<void()> act;
        bool unsavedAfter;
    };
    const Step steps[] = {
        {"launch", [] {}, false},
        {"a change", [&] { center.post(NotificationName::MarkCueDataDirty); }, true},
        {"an autosave", [&] { controller->projects().autosave(); }, true},
        {"a save by name", [&] { center.post(NotificationName::SaveItemsToFile, saved); }, false},
        {"a colour change", [&] { center.post(NotificationName::MarkColorDataDirty); }, true},
        {"a file that cannot be read",
            [&] { center.post(NotificationName::LoadItemsFromFile, TestHome::path() + "/missing.ostrella"); }, true},
        {"an open", [&] { center.post(NotificationName::LoadItemsFromFile, saved); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(controller->projects().hasUnsavedChanges(), step.unsavedAfter) << "after " << step.what;
    }
}

// The autosave holds what was never saved by name, and the next autosave replaces it: a show
// opened from it, at launch or from Open, asks before another project replaces it.
TEST_F(ApplicationLifecycleTest, AShowOpenedFromTheAutosaveHoldsUnsavedChanges)
{
    // Makes no use of the lifecycle passed in, and loads at once, so the checks can follow without
    // a wait.
    const auto fromOpen = [](ApplicationLifecycle&) {
        NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile, ProjectStore::autosavePath());
    };
    // Waits for a cue to appear, so it suits only cases whose autosave has content.
    const auto atLaunch = [this](ApplicationLifecycle& life) {
        life.didFinishLaunching();
        life.didBecomeActive();
        waitUntil([&] { return !show().cueScenes.empty(); });
    };
    const struct {
        const char* how;
        bool withContent;
        std::function<void(ApplicationLifecycle&)> open;
    } cases[] = {
        {"at launch", true, atLaunch},
        {"from Open", true, fromOpen},
        {"an empty show, from Open", false, fromOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        show().trackItems.clear();
        show().cueScenes.clear();
        if (c.withContent) {
            setTracks({dimmer(10)});
            addRecordedCue("Restored");
        }
        ASSERT_TRUE(controller->projects().autosave());
        show().trackItems.clear();
        show().cueScenes.clear();
        // Dropped after the autosave is written, so that the lifecycle() call below starts a fresh
        // launch that finds the file.
        lifecycle_.reset();

        c.open(lifecycle());
        EXPECT_EQ(show().cueScenes.size(), c.withContent ? 1u : 0u);
        EXPECT_EQ(controller->projects().hasUnsavedChanges(), c.withContent) << "nothing to lose in an empty show";
    }
}

// The restored mode is expected at launch and checked on its own, before the ordered part begins.
// After that "Connecting" must appear before it is hidden again.
TEST_F(ApplicationLifecycleTest, TheWindowShowsTheRestoredModeAndTheBusyOverlayUntilTheWiFiCheck)
{
    ::testing::NiceMock<MockMainWindow> window;
    registerWindow(window);
    UserDefaults::standard().setInteger(SettingsKey::SelectedOutputMode, 1);
    EXPECT_CALL(window, showRestoredOutputMode(1));
    lifecycle().didFinishLaunching();
    ::testing::Mock::VerifyAndClearExpectations(&window);

    ::testing::InSequence order;
    EXPECT_CALL(window, showBusyMessage(QString("Connecting"), true));
    EXPECT_CALL(window, hideBusyMessage());
    lifecycle().didBecomeActive();
    lifecycle().workingAnimationDidLoad();
}

// The flag is read straight after the call, with no pass of the main loop and no clock movement by
// the test in between.
TEST_F(ApplicationLifecycleTest, TheSendersStartAsSoonAsTheWiFiCheckFindsTheNetwork)
{
    UserDefaults::standard().setBool(SettingsKey::sACNEnabled, true);
    controller->engine().state().outputChanged = false;

    lifecycle().workingAnimationDidLoad();

    EXPECT_TRUE(controller->engine().state().outputChanged) << "no fixed wait before the first frame";
}

TEST_F(ApplicationLifecycleTest, TheLoadedAutosaveStartsTheSendersWithNoPassOfTheMainLoopBetween)
{
    ::testing::NiceMock<MockMainWindow> window;
    registerWindow(window);
    lifecycle().didFinishLaunching();

    ::testing::InSequence order;
    EXPECT_CALL(window, showBusyMessage(QString("Loading"), false));
    EXPECT_CALL(window, hideBusyMessage());
    // The window is checked directly after this call, so both the showing and the hiding must
    // happen inside it.
    lifecycle().loadAutosave();
    ::testing::Mock::VerifyAndClearExpectations(&window);
}

// Same conditions as the ten-second wait, but with no thread to be had: the outcome must still be
// the warning and the sender's setting switched off.
TEST_F(ApplicationLifecycleTest, WithoutAThreadToWaitOnTheWiFiCheckEndsAtOnceAndWarns)
{
    status = 0;
    controller->state().wasConnectedBeforeSleep = true;
    UserDefaults::standard().setBool(SettingsKey::NodeEnabled, true);
    {
        // Threads are refused only inside this block, so whatever runs afterwards can start them
        // again.
        const ThreadStart::RefusalForTesting refusal;
        lifecycle().workingAnimationDidLoad();
    }
    waitUntil([&] { return !alerts.titles.isEmpty(); });
    EXPECT_EQ(alerts.titles, QStringList{"Ostrella Warning"});
    EXPECT_FALSE(UserDefaults::standard().boolForKey(SettingsKey::NodeEnabled));
}

// "Ignore Sleep Timer" (on unless switched off) keeps the screen saver from blanking or locking
// the operator's screen from the launch on; switched off, the screen saver has its way again.
TEST_F(ApplicationLifecycleTest, IgnoreSleepTimerKeepsTheScreenSaverOffFromTheLaunchOn)
{
#ifdef OSTRELLA_THREAD_SANITIZER
    // Qt's D-Bus thread takes its work through Qt's own event queue, whose lock the race
    // detector cannot see; the inhibition itself is all on the main thread.
    GTEST_SKIP();
#endif
    ScreenSaverOnAPrivateBus screenSaver;
    if (!screenSaver.isRunning())
        GTEST_SKIP() << "no dbus-daemon to run a session bus of the test's own";
    UserDefaults& settings = UserDefaults::standard();
    // Set explicitly, so the test does not lean on the default value.
    settings.setBool(SettingsKey::DisableIdleTimer, true);
    struct Step {
        const char* what;
        std::function<void()> act;
        size_t inhibitionsAfter;
    };
    // Switching on, off and on again takes cookie 1, gives it back and takes cookie 2, so the
    // count goes 1, 0, 1 and an inhibition left behind would show as one too many.
    const Step steps[] = {
        {"launch", [&] { lifecycle().didFinishLaunching(); }, 1},
        {"the switch off", [&] { settings.setBool(SettingsKey::DisableIdleTimer, false); }, 0},
        {"the switch on", [&] { settings.setBool(SettingsKey::DisableIdleTimer, true); }, 1},
    };
    for (const Step& step : steps) {
        step.act();
        // The calls travel over a real bus, so the count is awaited instead of read once.
        EXPECT_TRUE(waitUntil([&] { return screenSaver.inhibitionsHeld() == step.inhibitionsAfter; }))
            << "after " << step.what << ": " << screenSaver.inhibitionsHeld();
        EXPECT_EQ(controller->state().idleTimerDisabled, step.inhibitionsAfter == 1);
    }
}
