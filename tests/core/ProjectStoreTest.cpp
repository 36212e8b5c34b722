/*
 * Exercises saving, opening and autosaving a show through a real controller, with recorded alerts
 * and a recorded save notice standing in for the screens. Most tests build a show or write a
 * project file, sometimes changing its archive by hand, then open or save it and compare the show,
 * the alerts and the files on disk. Saves and loads go either through notifications or straight to
 * the controller's ProjectStore. The autosave tests share one fixed path, so a test that goes over
 * it several times has to clear what its earlier rounds left there. Background saves must be
 * waited for before their file is read, except where no thread can be had.
 */
#include "core/ProjectStore.h"

#include "ArchiveEditing.h"
#include "FileSizeLimit.h"
#include "ItemNames.h"
#include "LogCapture.h"
#include "ShowFixtures.h"
#include "ThreadsRefused.h"
#include "core/OutputController.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ThreadSanitizer.h"
#include "screens/DoNothingScreens.h"
#include "show/NotificationNames.h"
#include "show/ProjectFile.h"
#include "show/QTXOstrellaCueStackItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace ShowFixtures;

namespace {
QString projectPath(const char* name)
{
    return TestHome::path() + "/" + name;
}

// The status screen's save notice; the rest of the screen is not looked at here.
class SaveNoticeStatus : public NoStatusScreen {
public:
    // Only the latest notice is kept, so a test sees a notice being withdrawn as well as one being
    // set.
    void setSaveNotice(const QString& notice) override { saveNotice = notice; }
    QString saveNotice;
};

class ProjectStoreTest : public ControllerTest {
protected:
    // The members are constructed before this body runs, though they are declared further down, so
    // the address of alerts can be handed over here.
    ProjectStoreTest()
    {
        Screens screens;
        screens.alerts = &alerts;
        screens.status = status;
        controller->registerScreens(screens);
    }

    // A show of 3 tracks (one in a group), 5 cues and one stack of 2 items.
    void buildShow()
    {
        setTracks({dimmer(10, 1), colorTrack(20), group({dimmer(30, 5)})});
        // The cues land in the list in this order, so index 1 is B and index 4 is E.
        for (const char* name : {"A", "B", "C", "D", "E"})
            addRecordedCue(name);
        auto stack = std::make_shared<QTXOstrellaCueStack>();
        stack->setName("Show");
        // The items are given the cue objects of the list itself, not cues that merely look alike.
        // The opening test checks that this sharing survives a save and a load.
        stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(show().cueScenes[1]));
        stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(show().cueScenes[4]));
        show().playbackStacks = {stack};
    }

    // The tests look at the show straight after this call, so they rely on post having finished
    // the load by the time it returns.
    void load(const QString& path)
    {
        NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile, path);
    }

    // A file of two cues of type 0 whose root is changed by edit.
    QString writeEdited(const std::function<void(ArchiveValue::Dictionary&)>& edit)
    {
        ProjectFile file;
        file.cueScenes = {cue("One"), cue("Two")};
        file.playbackStacks = {std::make_shared<QTXOstrellaCueStack>()};
        file.playbackStacks[0]->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(file.cueScenes[0]));
        // A copy of the root dictionary is edited and archived directly. That way edit can drop
        // keys or store values that the file object would not hold by itself, such as a selection
        // of -1.
        ArchiveValue::Dictionary root = *file.rootValue().dictionary();
        edit(root);
        const QString path = projectPath("edited.ostrella");
        // ASSERT_TRUE cannot be used here: it leaves the function with a plain return, and this
        // one has to return a path.
        EXPECT_TRUE(KeyedArchiver::archiveRootObject(ArchiveValue::fromDictionary(root), path));
        return path;
    }

    RecordedAlerts alerts;
    SaveNoticeStatus status;
};

// A record of a class this console does not know, as a later version might write.
class LaterVersionRecord : public Archivable {
public:
    // The record encodes no fields, so its class name is all that a reader gets. The test that
    // uses it looks for this name in the alert.
    QString archiveClassName() const override { return QStringLiteral("QTXOstrellaLaserTrack"); }
    void encodeWithCoder(KeyedArchiver&) const override {}
};

// A folder in the autosave's place: the file cannot replace it, even for root.
void blockAutosave(bool blocked)
{
    // A file at the path must go first, because mkpath cannot make a folder where a file stands.
    // The inner folder keeps the outer one from being empty. Unblocking removes only a folder:
    // QDir does not take a plain file for an existing directory, so a good autosave stays when
    // blocked is false twice in a row.
    if (blocked) {
        QFile::remove(ProjectStore::autosavePath());
        QDir().mkpath(ProjectStore::autosavePath() + "/in the way");
    } else
        QDir(ProjectStore::autosavePath()).removeRecursively();
}
} // namespace

TEST_F(ProjectStoreTest, SavedShowOpensWithTheSameListsAndTheStackItemsHoldTheCueListsCues)
{
    buildShow();
    const QString path = projectPath("show.ostrella");
    NotificationCenter::defaultCenter().post(NotificationName::SaveItemsToFile, path);
    // The lists are emptied first so that whatever is found after the load can only have come from
    // the file.
    show().trackItems.clear();
    show().cueScenes.clear();
    show().playbackStacks.clear();

    load(path);

    ASSERT_EQ(show().trackItems.size(), 3u);
    EXPECT_EQ(show().totalNumberOfTracks(), 3);
    EXPECT_EQ(namesOf(show().cueScenes), (QStringList{"A", "B", "C", "D", "E"}));
    ASSERT_EQ(show().playbackStacks.size(), 1u);
    const auto items = show().playbackStacks[0]->cues();
    ASSERT_EQ(items->size(), 2u);
    // This compares pointers, not contents. A load that gave the items cues of their own would
    // show the same names, yet an edit in the cue list would no longer reach the stack.
    EXPECT_EQ((*items)[0]->cue(), show().cueScenes[1]);
    EXPECT_EQ((*items)[1]->cue(), show().cueScenes[4]);
    EXPECT_TRUE(alerts.titles.isEmpty());
    EXPECT_TRUE(controller->engine().state().outputChanged);
}

TEST_F(ProjectStoreTest, OldCueFormatIsAnnouncedAndItsRecordedCuesFrozen)
{
    struct Case {
        const char* product;
        std::optional<float> version;
        bool old;
    };
    // The product name decides first: Ostrella is old even at 2.1, while OstrellaHD is current
    // even at 1.0. Only OstrellaHD with no version at all counts as old too.
    const Case cases[] = {
        {"Ostrella", 2.1f, true},
        {"OstrellaHD", 2.1f, false},
        {"OstrellaHD", 1.0f, false},
        {"OstrellaHD", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.product << " " << c.version.value_or(-1));
        // Cleared for each case, so the check below sees the alert of this load alone.
        alerts.titles.clear();
        load(writeEdited([&](ArchiveValue::Dictionary& root) {
            root[ProjectFile::kProductKey] = ArchiveValue::fromString(c.product);
            // The key is removed before it is perhaps set again, so the case without a version
            // really has none, whatever the root held.
            root.erase(QString(ProjectFile::kProductVersionKey));
            if (c.version)
                root[ProjectFile::kProductVersionKey] = ArchiveValue::fromFloat(*c.version);
        }));
        ASSERT_EQ(show().cueScenes.size(), 2u);
        const int expectedType = c.old ? QTXOstrellaCue::Frozen : QTXOstrellaCue::FromTracks;
        EXPECT_EQ(show().cueScenes[0]->cueType(), expectedType);
        EXPECT_EQ(show().cueScenes[1]->cueType(), expectedType);
        EXPECT_EQ(alerts.titles, c.old ? QStringList{"New Cue Format"} : QStringList{});
    }
}

// The file has one stack with one item, so 0 and 0 is the only valid selection. The cases lie
// below it, on it and beyond it, and the middle one shows that a valid selection is left as it is.
TEST_F(ProjectStoreTest, StoredSelectionsOutsideTheStacksSelectAValidOne)
{
    struct Case {
        int stack;
        int item;
        int expectedStack;
        int expectedItem;
    };
    for (const Case& c : {Case{-1, -3, 0, 0}, Case{0, 0, 0, 0}, Case{5, 9, 0, 0}}) {
        load(writeEdited([&](ArchiveValue::Dictionary& root) {
            root[ProjectFile::kSelectedStackIndexKey] = ArchiveValue::fromInteger(c.stack);
            root[ProjectFile::kSelectedCueIndexKey] = ArchiveValue::fromInteger(c.item);
        }));
        EXPECT_EQ(controller->engine().state().selectedStackIndex, c.expectedStack);
        EXPECT_EQ(controller->engine().state().selectedCueIndex, c.expectedItem);
    }
}

TEST_F(ProjectStoreTest, SwatchesReplaceOnlyTheSlotsTheFileFills)
{
    // Each slot starts out blue, so a slot the file leaves alone can be told from one that was
    // emptied.
    for (auto& slot : show().projectColors)
        slot = kBlue;
    load(writeEdited([](ArchiveValue::Dictionary& root) {
        // Only index 2 holds a color. The empty values around it keep the positions, so red must
        // land in slot 2 and nowhere else.
        root[ProjectFile::kProjectSwatchColorsKey] = ArchiveValue::fromArray(
            ArchiveValue::Array{ArchiveValue(), ArchiveValue(), ArchiveValue::fromColor(kRed), ArchiveValue()});
    }));
    for (int slot = 0; slot < ShowData::kProjectColorSlots; ++slot)
        EXPECT_EQ(show().projectColors[slot], slot == 2 ? kRed : kBlue) << slot;

    // A missing array is not the same as an array of empty values: the empty values left the blue
    // slots alone, while here each slot is cleared, the red one included.
    load(
        writeEdited([](ArchiveValue::Dictionary& root) { root.erase(QString(ProjectFile::kProjectSwatchColorsKey)); }));
    for (const auto& slot : show().projectColors)
        EXPECT_FALSE(slot) << "a file without swatches empties every slot";
}

TEST_F(ProjectStoreTest, AFileThatCannotBeReadKeepsTheShowAndSaysSo)
{
    buildShow();
    const CuePtr editable = show().cueScenes[2];
    // The remembered cue is set so that the test also notices a failed load that keeps the lists
    // but resets this selection.
    show().lastSelectedEditableCue = editable;
    const QString damaged = projectPath("damaged.ostrella");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text opens with the signature of a binary property list, so the file looks right at its
    // start and fails only when its content is read.
    file.write("bplist00 but nothing after it");
    file.close();

    for (const QString& path : {damaged, projectPath("missing.ostrella")}) {
        load(path);
        EXPECT_EQ(show().trackItems.size(), 3u);
        EXPECT_EQ(show().cueScenes.size(), 5u);
        EXPECT_EQ(show().lastSelectedEditableCue, editable);
    }
    // One alert for each path: the damaged file and the one that does not exist are reported
    // alike.
    EXPECT_EQ(alerts.titles, (QStringList{"Cannot Open Project", "Cannot Open Project"}));
}

TEST_F(ProjectStoreTest, AutosaveWritesTheShowAndRecordsWhereAFailedOneForgetsIt)
{
    buildShow();
    ProjectStore& store = controller->projects();
    ASSERT_TRUE(store.autosave());
    EXPECT_EQ(UserDefaults::standard().stringForKey(ProjectStore::kAutosavePathKey), ProjectStore::autosavePath());
    EXPECT_EQ(ProjectFile::read(ProjectStore::autosavePath())->cueScenes.size(), 5u);

    // With one cue fewer, a count of 4 proves that the background save wrote the file anew; the
    // file of the first autosave holds 5.
    show().cueScenes.pop_back();
    store.autosaveInBackground();
    store.waitForBackgroundAutosaves();
    EXPECT_EQ(ProjectFile::read(ProjectStore::autosavePath())->cueScenes.size(), 4u);

    // A folder in the file's place makes the write fail; the folder stays as it was.
    QFile::remove(ProjectStore::autosavePath());
    // The inner folder makes the one at the autosave path non-empty, and the last check of this
    // test looks for it again.
    QDir().mkpath(ProjectStore::autosavePath() + "/blocked");
    EXPECT_FALSE(store.autosave());
    // The first autosave stored the path under this key. The failed one must remove it, or the
    // defaults would go on pointing to an autosave that is not there.
    EXPECT_FALSE(UserDefaults::standard().hasValue(ProjectStore::kAutosavePathKey));
    EXPECT_TRUE(QFileInfo(ProjectStore::autosavePath() + "/blocked").isDir());
}

// Bases are constructed in the order they are listed, so ThreadsRefused is set up before the
// fixture builds its controller and torn down after the fixture is gone.
class ProjectStoreWithoutThreadsTest : public ThreadsRefused, public ProjectStoreTest {};

TEST_F(ProjectStoreWithoutThreadsTest, ABackgroundAutosaveWithoutItsThreadIsWrittenAtOnce)
{
    buildShow();
    controller->projects().autosaveInBackground();
    // The file is read without waitForBackgroundAutosaves on purpose: with no thread to be had,
    // the save must be complete when autosaveInBackground returns.
    const auto saved = ProjectFile::read(ProjectStore::autosavePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cueScenes.size(), 5u);
}

// Run under ThreadSanitizer too: the writer must read copies of its own, never the records the
// main thread edits in place meanwhile.
TEST_F(ProjectStoreTest, ABackgroundAutosaveWritesTheShowAsItWasWhileTheMainThreadGoesOnEditingIt)
{
    buildShow();
    const auto dimmer = std::static_pointer_cast<QTXOstrellaOutTrack>(show().trackItems[0]);
    ProjectStore& store = controller->projects();
    store.autosaveInBackground();
    // The loop edits while the save may still be running. It changes objects in place, swaps
    // channels within the list and lets the stack grow, so a writer that shared any of these with
    // the main thread would race with it.
    for (int round = 0; round < 500; ++round) {
        dimmer->setName(QStringLiteral("Edited %1").arg(round));
        (*dimmer->channels())[round % KVDMXChannel::kUniverseSize]->setType(KVDMXChannel::Red);
        (*dimmer->channels())[(round + 1) % KVDMXChannel::kUniverseSize]
            = std::make_shared<KVDMXChannel>(round + 1, KVDMXChannel::Blue, 0);
        show().cueScenes[round % 5]->setName(QStringLiteral("Cue %1").arg(round));
        // The value wraps at 256, so round 256 writes 0 again. What matters is that the frame is
        // written to, not which level it gets.
        show().cueScenes[round % 5]->editDmxdata([round](DmxFrame& frame) { frame[0] = uint8_t(round); });
        show().playbackStacks[0]->cues()->push_back(
            std::make_shared<QTXOstrellaCueStackItem>(show().cueScenes[round % 5]));
    }
    // The file is read only after the writer is done; until then it may be absent or hold an older
    // show.
    store.waitForBackgroundAutosaves();

    const auto saved = ProjectFile::read(ProjectStore::autosavePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(namesOf(saved->cueScenes), (QStringList{"A", "B", "C", "D", "E"}));
    // The live stack has 502 items by now, the 2 it began with and one from each of the 500
    // rounds. The saved one must still have 2.
    EXPECT_EQ(saved->playbackStacks[0]->cues()->size(), 2u);
    const auto savedDimmer = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(saved->trackItems[0]);
    ASSERT_TRUE(savedDimmer);
    EXPECT_EQ(savedDimmer->name(), "Item");
    // Round 1 puts a Blue channel at index 2 and round 2 turns it Red. None therefore shows that
    // the save holds the list as it was before the loop.
    EXPECT_EQ((*savedDimmer->channels())[2]->type(), KVDMXChannel::None);
}

TEST_F(ProjectStoreTest, AFailingAutosaveAlertsOncePerRunOfFailuresAndTheStatusSaysTheShowIsNotSaved)
{
    buildShow();
    // After the wait the pending events are run, so that a result handed to the main thread
    // through the event loop has arrived before the checks.
    const auto autosaveInBackground = [&] {
        controller->projects().autosaveInBackground();
        controller->projects().waitForBackgroundAutosaves();
        QCoreApplication::processEvents();
    };
    struct Step {
        bool blocked;
        int alertsAfter;
        bool noticeAfter;
    };
    // The count follows runs of failures, not single ones. The first failure alerts, the second
    // adds nothing, a success withdraws the notice and ends the run, and the failure after it
    // starts a new run with a second alert.
    const Step steps[] = {{true, 1, true}, {true, 1, true}, {false, 1, false}, {false, 1, false}, {true, 2, true}};
    for (const bool background : {false, true}) {
        alerts.titles.clear();
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << "background " << background << " blocked " << step.blocked);
            blockAutosave(step.blocked);
            if (background)
                autosaveInBackground();
            else
                EXPECT_EQ(controller->projects().autosave(), !step.blocked);
            EXPECT_EQ(alerts.titles.size(), step.alertsAfter);
            EXPECT_EQ(status.saveNotice, step.noticeAfter ? QStringLiteral("Show Not Saved") : QString());
        }
        // The last step leaves the autosave failing. This successful save ends that run; otherwise
        // the first failure of the background pass would belong to it and raise no alert.
        blockAutosave(false);
        controller->projects().autosave();
    }
    EXPECT_EQ(alerts.titles.back(), QStringLiteral("Show Not Saved"));
    EXPECT_TRUE(alerts.presented.back().message.contains("could not be autosaved"));
}

TEST_F(ProjectStoreTest, AFileReadWithPartsLeftOutSaysWhatAndIsKeptBesideBeforeAnythingReplacesIt)
{
    for (const bool autosave : {false, true}) {
        SCOPED_TRACE(autosave ? "autosave" : "opened project");
        alerts.titles.clear();
        alerts.presented.clear();
        ProjectFile file;
        // Known and unknown records alternate, so the second dimmer is only found if reading goes
        // on past the first unknown one.
        file.trackItems = {dimmer(10, 1), std::make_shared<LaterVersionRecord>(), dimmer(20, 2),
            std::make_shared<LaterVersionRecord>()};
        const QString path = autosave ? ProjectStore::autosavePath() : projectPath("later.ostrella");
        // The autosave's folder need not exist yet, since this test writes the file itself before
        // the store has saved anything.
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(KeyedArchiver::archiveRootObject(file.rootValue(), path));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The bytes are taken before the file is opened, to be compared later with the copy set
        // aside.
        const QByteArray bytes = written.readAll();

        if (autosave)
            EXPECT_TRUE(controller->projects().openAutosave());
        else
            EXPECT_TRUE(controller->projects().loadItemsFromFile(path));
        EXPECT_EQ(show().trackItems.size(), 2u) << "what can be read is opened";
        ASSERT_EQ(alerts.presented.size(), 1u);
        const QString message = alerts.presented[0].message;
        EXPECT_TRUE(message.contains(QStringLiteral("2 object(s) of the unknown class \"QTXOstrellaLaserTrack\"")))
            << message.toStdString();

        // The show as read replaces the file; the copy keeps what was left out.
        ASSERT_TRUE(autosave ? controller->projects().autosave() : controller->projects().saveItemsToFile(path));
        // The copy is looked for in the folder of the file itself. Its name is the base name with
        // a "(damaged ...)" part before the extension, and the alert must have named that very
        // file, so the user can find it.
        const QDir folder = QFileInfo(path).dir();
        const QStringList aside = folder.entryList({QFileInfo(path).completeBaseName() + " (damaged *).ostrella"});
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(message.contains(aside[0])) << message.toStdString();
        QFile kept(folder.filePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Byte equality matters here: saving the opened show again would lose the two unknown
        // records, so the copy has to be the file as it was.
        EXPECT_EQ(kept.readAll(), bytes);
    }
}

namespace {
using PL = ArchivePropertyList;

// The $objects index of the first record of the class.
size_t recordOf(const PL::Array& objects, const QString& className)
{
    // A record points to its class by an index under $class, and the class record holds the name
    // under $classname. Entries without a class are passed over. If nothing matches, the size of
    // the list is returned; the helpers below use the result as an index at once, so the class
    // must occur in the file.
    for (size_t index = 0; index < objects.size(); ++index) {
        const PL* classUid = objects[index]->value(QStringLiteral("$class"));
        const PL* name = classUid ? objects[classUid->uidValue()]->value(QStringLiteral("$classname")) : nullptr;
        if (name && name->stringValue() == className)
            return index;
    }
    return objects.size();
}

// The record at index with the entry under key set to value.
void setEntry(PL::Array& objects, size_t index, const QString& key, PL::Node value)
{
    // The entries are copied, changed and put back as a new dictionary in the same place, so
    // references to the index still hold. A key that is not there is not added.
    ArchiveEditing::Entries entries = objects[index]->dictionaryValue();
    for (auto& entry : entries) {
        if (entry.first == key)
            entry.second = value;
    }
    objects[index] = PL::dictionary(std::move(entries));
}

// The first track's channel list with channel 100 replaced by what `replacement` makes of the
// track's index and the channel's reference.
void replaceChannel100(PL::Array& objects, const std::function<PL::Node(size_t, const PL::Node&)>& replacement)
{
    // The way leads from the track to its list record and on to the references under NS.objects.
    // They are edited in a copy, so the replacement may change objects itself. Channel 100 is at
    // index 99.
    const size_t track = recordOf(objects, QStringLiteral("QTXOstrellaOutTrack"));
    const size_t list = objects[track]->value(QStringLiteral("channels"))->uidValue();
    PL::Array channels = objects[list]->value(QStringLiteral("NS.objects"))->arrayValue();
    channels[99] = replacement(track, channels[99]);
    setEntry(objects, list, QStringLiteral("NS.objects"), PL::array(std::move(channels)));
}

// The first track placed inside its own channel list, in the place of channel 100.
void trackInsideItsChannels(PL::Array& objects)
{
    replaceChannel100(objects, [](size_t track, const PL::Node&) { return PL::uid(track); });
}

// The new reference lies 1000 past the end of the list, so it matches no record.
void channelPastTheEndOfTheList(PL::Array& objects)
{
    const size_t end = objects.size();
    replaceChannel100(objects, [end](size_t, const PL::Node&) { return PL::uid(end + 1000); });
}

// Channel 100's entry of the object list a reference to the track.
void channelEntryAReference(PL::Array& objects)
{
    replaceChannel100(objects, [&objects](size_t track, const PL::Node& channel) {
        // The channel list stays as it was. What its reference leads to is no longer a channel
        // record but another reference, which points to the track.
        objects[channel->uidValue()] = PL::uid(track);
        return channel;
    });
}

// Channel 100 arrays nested 200 deep in the list itself, no reference between them.
void channelNestedInPlace(PL::Array& objects)
{
    replaceChannel100(objects, [](size_t, const PL::Node&) {
        // One empty array to begin with and 199 wrappings around it make 200 levels.
        PL::Node nested = PL::array({});
        for (int level = 1; level < 200; ++level)
            nested = PL::array({nested});
        return nested;
    });
}

// The first track's name an array 200,000 arrays deep.
void deepArrayAsTrackName(PL::Array& objects)
{
    // The arrays are appended side by side, and only their references nest them: the one at first
    // + level refers to first + level + 1, and the last, at level 199,999, is empty. The property
    // list itself thus stays shallow, and the depth appears only when the references are followed.
    constexpr size_t kDepth = 200000;
    const size_t track = recordOf(objects, QStringLiteral("QTXOstrellaOutTrack"));
    const size_t list = objects[track]->value(QStringLiteral("channels"))->uidValue();
    // The class of the channel list is borrowed, so the new records are arrays of a class the file
    // already describes.
    const PL::Node arrayClass = PL::uid(objects[list]->value(QStringLiteral("$class"))->uidValue());
    const size_t first = objects.size();
    for (size_t level = 0; level < kDepth; ++level) {
        PL::Array inner;
        if (level + 1 < kDepth)
            inner.push_back(PL::uid(first + level + 1));
        objects.push_back(PL::dictionary(
            {{QStringLiteral("$class"), arrayClass}, {QStringLiteral("NS.objects"), PL::array(std::move(inner))}}));
    }
    setEntry(objects, track, QStringLiteral("name"), PL::uid(first));
}
} // namespace

// A wrong entry costs that entry alone: the show opens with the rest, says what was left out,
// and the file as it was is kept aside before the first autosave replaces it.
TEST_F(ProjectStoreTest, AWrongEntryInsideAShowIsLeftOutAloneAndTheOriginalKeptAside)
{
    struct Case {
        const char* name;
        std::function<void(PL::Array&)> damage;
        // 511 means that of 512 channels only the damaged one is gone. Where the name is damaged
        // all 512 remain and the name is missing instead.
        size_t channelsOfTheFirst;
        std::optional<QString> nameOfTheFirst;
        QString named;
    };
    // A loop and a nesting that is too deep are reported in the same words, and each counts as one
    // object however many levels it has.
    const QString tooDeep = QStringLiteral("1 object(s) placed inside themselves or nested more than 64 deep");
    const Case cases[] = {
        {"a track inside its own channels", trackInsideItsChannels, 511, QStringLiteral("Front"), tooDeep},
        {"an array 200,000 deep as a name", deepArrayAsTrackName, 512, std::nullopt, tooDeep},
        {"a channel past the end of the list", channelPastTheEndOfTheList, 511, QStringLiteral("Front"),
            QStringLiteral("1 reference(s) past the end of the object list")},
        {"a channel's entry a reference", channelEntryAReference, 511, QStringLiteral("Front"),
            QStringLiteral("1 entry(ies) of the object list that are themselves references")},
        {"a channel nested 200 deep in place", channelNestedInPlace, 511, QStringLiteral("Front"),
            QStringLiteral("1 value(s) nested in the property list itself where a reference belongs")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.presented.clear();
        ProjectFile file;
        // The name and the Power type at index 9 mark the first track. Index 9 lies before the
        // damaged index 99, so dropping that channel does not shift it.
        const TrackPtr front = dimmer(10, 1);
        front->setName(QStringLiteral("Front"));
        (*front->channels())[9]->setType(KVDMXChannel::Power);
        file.trackItems = {front, dimmer(20, 2)};
        const QByteArray damaged = ArchiveEditing::editObjects(file.archivedData(), c.damage);
        const QString path = ProjectStore::autosavePath();
        QDir().mkpath(QFileInfo(path).path());
        // All cases write to the same autosave path. Copies set aside by an earlier case are
        // removed, or the count of one at the end would be wrong from the second case on.
        for (const QString& aside : QFileInfo(path).dir().entryList({"* (damaged *)*"}))
            QFile::remove(QFileInfo(path).dir().filePath(aside));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write(damaged);
        written.close();

        // Created before the file is opened, so that the line about the parts left out is caught.
        LogCapture log;
        ASSERT_TRUE(controller->projects().openAutosave());
        ASSERT_EQ(show().trackItems.size(), 2u);
        const auto first = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(show().trackItems[0]);
        const auto second = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(show().trackItems[1]);
        ASSERT_TRUE(first->channels());
        EXPECT_EQ(first->channels()->size(), c.channelsOfTheFirst);
        EXPECT_EQ(first->name(), c.nameOfTheFirst);
        EXPECT_EQ((*first->channels())[9]->type(), KVDMXChannel::Power) << "the right channels kept";
        ASSERT_TRUE(second->channels());
        EXPECT_EQ(second->channels()->size(), 512u);
        EXPECT_TRUE(log.contains(QStringLiteral("with parts left out"))) << log.lines().join('\n').toStdString();
        ASSERT_EQ(alerts.presented.size(), 1u);
        EXPECT_TRUE(alerts.presented[0].message.contains(c.named)) << alerts.presented[0].message.toStdString();

        // This save replaces the damaged file, so the bytes compared below can only come from the
        // copy.
        ASSERT_TRUE(controller->projects().autosave());
        const QStringList aside
            = QFileInfo(path).dir().entryList({QFileInfo(path).completeBaseName() + " (damaged *)*"});
        ASSERT_EQ(aside.size(), 1);
        QFile kept(QFileInfo(path).dir().filePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damaged);
    }
}

TEST_F(ProjectStoreTest, AnExplicitSaveOntoAFullDiskSaysSoAndKeepsTheSavedFile)
{
    constexpr rlim_t kRoomLeft = 512;
    buildShow();
    const QString path = projectPath("full.ostrella");
    ASSERT_TRUE(controller->projects().saveItemsToFile(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    saved.close();
    // The file must be larger than the limit, or the second save would fit within it and not fail.
    ASSERT_GT(bytes.size(), qsizetype(kRoomLeft));
    // The show is marked as changed before the save that fails, so the last check tells whether
    // that save wrongly cleared the mark.
    controller->projects().noteShowChanged();
    const QDir folder = QFileInfo(path).dir();
    // Hidden files are listed too, so a temporary file left behind under a hidden name would be
    // noticed.
    const QStringList filesBefore = folder.entryList(QDir::Files | QDir::Hidden);

    bool written = true;
    {
        // The limit lives only in this block, so it is lifted before the checks below.
        FileSizeLimit full(kRoomLeft);
        written = controller->projects().saveItemsToFile(path);
    }

    EXPECT_FALSE(written);
    ASSERT_EQ(alerts.titles, QStringList{"Cannot Save Project"});
    EXPECT_TRUE(alerts.presented[0].message.contains("is unchanged")) << alerts.presented[0].message.toStdString();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), filesBefore) << "no half-written file";
    EXPECT_TRUE(controller->projects().hasUnsavedChanges());
}

// A fade of the show being closed (a show controller's GO, a recall from OSC) ends as the
// project opens: it went on fading the closed show's cue over the opened one.
TEST_F(ProjectStoreTest, OpeningAProjectEndsTheFadeOfTheShowBefore)
{
    buildShow();
    const QString path = projectPath("next.ostrella");
    ASSERT_TRUE(controller->projects().saveItemsToFile(path));
    OutputEngine& engine = controller->engine();
    OutputState& state = engine.state();
    // A fade can start in two ways, and each gets its turn: a crossfade begun directly in mixer
    // mode and a timed go on a stack item in stacks mode. The second round plays the show that the
    // first round opened, so its stack is looked up afresh.
    for (const int mode : {OutputState::kMixerMode, OutputState::kStacksMode}) {
        controller->output().changeOutputMode(mode);
        if (mode == OutputState::kStacksMode) {
            // At a length of 60 the fade is still far from done when the project opens, so it
            // cannot have ended by itself.
            state.useMSCTimedGoLength = true;
            state.mscTimedGoLength = 60.0f;
            engine.goToCueTransitionForCueItem(*show().playbackStacks[0]->cues()->front());
        } else {
            ASSERT_TRUE(engine.startCrossfade(DmxFrame{}, show().cueScenes[1]->dmxdata(), 60.0f, {}));
        }
        // Without this check, a fade that never began would pass for one that the load had ended.
        ASSERT_TRUE(state.inTransitionMode) << mode;
        ASSERT_TRUE(controller->projects().loadItemsFromFile(path));
        EXPECT_FALSE(state.inTransitionMode) << mode;
    }
}

// The counterpart to the damaged files: a complete file must lead neither to a warning nor to a
// copy set aside.
TEST_F(ProjectStoreTest, AWholeFileOpensWithoutACopyOrAnAlert)
{
    buildShow();
    const QString path = projectPath("whole.ostrella");
    ASSERT_TRUE(controller->projects().saveItemsToFile(path));
    ASSERT_TRUE(controller->projects().loadItemsFromFile(path));
    EXPECT_TRUE(alerts.titles.isEmpty());
    EXPECT_EQ(QDir(TestHome::path()).entryList({"whole (damaged *)*"}), QStringList());
}

namespace {
// What a show holds that a save must keep: the tracks' names, levels, patch and channel
// types, the cues' names, levels and statuses.
struct ShowContent {
    QStringList names;
    // The numbers of all tracks and cues follow one another in a fixed order, so two shows are
    // equal only if their items come in the same order too.
    std::vector<double> numbers;
    bool operator==(const ShowContent&) const = default;
};

// Takes shows whose top-level items are all QTXOstrellaOutTrack; for a group the cast gives null.
// A value that is not set is recorded as -1, so losing a level cannot pass for a level of 0.
ShowContent contentOf(const ShowData& show)
{
    ShowContent content;
    for (const auto& item : show.trackItems) {
        const auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item);
        content.names << track->name().value_or(QString());
        content.numbers.push_back(track->power().value_or(-1));
        content.numbers.push_back(track->channelStart().value_or(-1));
        for (const auto& channel : *track->channels())
            content.numbers.push_back(channel->type().value_or(-1));
    }
    for (const auto& cue : show.cueScenes) {
        content.names << cue->name().value_or(QString());
        const auto cueLevels = levels(cue);
        const auto cueStatuses = statuses(cue);
        content.numbers.insert(content.numbers.end(), cueLevels.begin(), cueLevels.end());
        content.numbers.insert(content.numbers.end(), cueStatuses.begin(), cueStatuses.end());
    }
    return content;
}
} // namespace

// Its file is larger than 32 MiB, the most an earlier reader took, which set such autosaves
// aside as damaged.
TEST_F(ProjectStoreTest, AShowOf2000TracksAnd100CuesIsAutosavedAndOpensWholeFromOpen)
{
#ifdef OSTRELLA_THREAD_SANITIZER
    // Saved and opened on this one thread: the race detector finds nothing here, and its
    // slowdown would take a show of this size past the test timeout.
    GTEST_SKIP();
#endif
    constexpr int kTracks = 2000;
    constexpr int kCues = 100;
    TrackItemList tracks;
    for (int i = 0; i < kTracks; ++i) {
        // Levels run from 0 to 255 and start over. Start channels run from 1 to the universe size:
        // with 512 channels, track index 511 gets 512 and index 512 gets 1 again.
        auto track = dimmer(float(i % 256), i % KVDMXChannel::kUniverseSize + 1);
        track->setName(QStringLiteral("Dimmer %1").arg(i + 1));
        tracks.push_back(track);
    }
    setTracks(tracks);
    for (int i = 0; i < kCues; ++i) {
        std::static_pointer_cast<QTXOstrellaOutTrack>(tracks[size_t(i)])->setPower(float(i));
        addRecordedCue(QStringLiteral("Cue %1").arg(i + 1));
    }
    // The content is copied out as plain values, so clearing the lists below does not touch it.
    const ShowContent saved = contentOf(show());
    ASSERT_TRUE(controller->projects().autosave());
    // 32 MiB is 33,554,432 bytes. Should the format become more compact, this fails and shows that
    // the test no longer covers a file of that size.
    ASSERT_GT(QFileInfo(ProjectStore::autosavePath()).size(), 32 * 1024 * 1024);

    show().trackItems.clear();
    show().cueScenes.clear();
    // The autosave is opened by its path like any other project, not through openAutosave.
    ASSERT_TRUE(controller->projects().loadItemsFromFile(ProjectStore::autosavePath()));

    EXPECT_TRUE(alerts.titles.isEmpty()) << alerts.titles.join(", ").toStdString();
    ASSERT_EQ(show().trackItems.size(), size_t(kTracks));
    ASSERT_EQ(show().cueScenes.size(), size_t(kCues));
    // With 512 channels each track adds 514 numbers, over a million for 2000 tracks. Comparing
    // inside EXPECT_TRUE reports only that the contents differ and does not try to print them.
    EXPECT_TRUE(contentOf(show()) == saved);
}
