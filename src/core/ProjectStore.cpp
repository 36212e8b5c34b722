/*
 * Moves a whole show between the live ShowData and project files. Writing starts from snapshot(),
 * for a save by name as for an autosave, and opening ends in openProject, which leaves the current
 * show alone until a file has been decoded. It then resets the live state, takes over tracks,
 * cues, stacks and swatches, and refreshes the screens last, since each stage relies on the one
 * before. savedFile_ and hasUnsavedChanges_ together tell whether the show is in a named file;
 * autosaveFailing_ follows the autosave separately.
 */
#include "core/ProjectStore.h"

#include "core/CoverFlowCommands.h"
#include "core/ProjectReadAhead.h"
#include "core/ShowSelection.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/BackgroundTask.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "screens/AlertScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "screens/StackPlayScreen.h"
#include "screens/StatusScreen.h"
#include "screens/TrackDetailScreen.h"
#include "screens/TrackListScreen.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/ProjectFile.h"
#include "show/ProjectSnapshot.h"
#include "show/ShowData.h"
#include "show/ShowViews.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <malloc.h>

namespace {
const QString kNewCueFormatTitle = QStringLiteral("New Cue Format");
const QString kNewCueFormatMessage
    = QStringLiteral("This file was created in an earlier version of Ostrella. Any existing cues will be frozen.");
const QString kOpenFailedTitle = QStringLiteral("Cannot Open Project");
const QString kOpenFailedMessage = QStringLiteral("The project file could not be read. The current show is unchanged.");
const QString kSaveFailedTitle = QStringLiteral("Cannot Save Project");
const QString kSaveFailedMessage
    = QStringLiteral("The project could not be written: %1. Any file of that name is unchanged.");
const QString kAutosaveSetAsideMessage
    = QStringLiteral("The autosaved show could not be read: %1. It is kept as "
                     "\"%2\" in the projects folder; the console starts with an empty show.");
const QString kAutosaveStuckMessage
    = QStringLiteral("The autosaved show could not be read: %1. It could not be moved "
                     "aside either, so the console does not autosave until it is restarted.");
const QString kAutosaveFailedTitle = QStringLiteral("Show Not Saved");
const QString kAutosaveFailedMessage = QStringLiteral(
    "The show could not be autosaved: %1. Until an autosave succeeds, a crash or power cut loses the changes.");
const QString kNotSavedNotice = QStringLiteral("Show Not Saved");
const QString kPartlyReadMessage = QStringLiteral("Parts of the project could not be read and are left out: %1. The "
                                                  "file as it was is kept as \"%2\" beside it.");
const QString kPartlyReadUnkeptMessage = QStringLiteral("Parts of the project could not be read and are left out: "
                                                        "%1. The file as it was could not be copied aside.");
// The omissions named in the alert; the log has them all.
constexpr int kOmissionsShown = 3;

// An index raised to 0 and kept below count (0 when there is nothing to select).
int validIndex(int index, int count)
{
    // With a count of 3, index 7 becomes 2 and -1 becomes 0. With a count of 0 the upper bound is
    // raised from -1 to 0, because std::clamp needs a range that is not reversed.
    return std::clamp(index, 0, std::max(count - 1, 0));
}
} // namespace

ProjectStore::ProjectStore(
    ShowData& show, ShowSelection& selection, OutputEngine& engine, CoverFlowCommands& coverFlow, Screens screens)
    : show_(show)
    , selection_(selection)
    , engine_(engine)
    , coverFlow_(coverFlow)
    , mixer_(screens.mixer)
    , cuePages_(screens.cuePages)
    , mainWindow_(screens.mainWindow)
    , alerts_(screens.alerts)
    , stackPlay_(screens.stackPlay)
    , trackList_(screens.trackList)
    , trackDetail_(screens.trackDetail)
    , status_(screens.status)
{
}

// A queued write holds this object's address, so it must end before the members go.
ProjectStore::~ProjectStore()
{
    waitForBackgroundAutosaves();
}

QString ProjectStore::autosavePath()
{
    return FirstRunInstaller::projectsFolder() + "/" + ProjectFile::kAutosaveName + "." + ProjectFile::kFileExtension;
}

// Not a plain read: the editable cue first takes the current track levels, so that unsaved fader
// moves get into the file. The result shares its cues with the live show, which is why a write on
// another thread needs a ProjectSnapshot of it.
ProjectFile ProjectStore::snapshot()
{
    ProjectFile file;
    file.trackItems = show_.trackItems;
    if (show_.lastSelectedEditableCue) {
        show_.cueContent().updateLevelDataForCue(show_.lastSelectedEditableCue);
        file.lastSelectedEditableCue = show_.lastSelectedEditableCue;
    }
    file.cueScenes = show_.cueScenes;
    file.playbackStacks = show_.playbackStacks;
    file.cuePlaybackStyle = engine_.state().loopMode;
    file.selectedStackIndex = engine_.state().selectedStackIndex;
    file.selectedCueIndex = engine_.state().selectedCueIndex;
    file.containsWYSIWYG = show_.hasWYSIWYGProjectInfo;
    file.projectSwatchColors.emplace(show_.projectColors.begin(), show_.projectColors.end());
    return file;
}

// After a failed write the record of where the show is saved stays as it was, so the show does not
// pass for saved.
bool ProjectStore::saveItemsToFile(const QString& path)
{
    QString error;
    const bool written = snapshot().write(path, &error);
    Log::info(QStringLiteral("%1 \"%2\"").arg(written ? "Wrote data to" : "Failed writing data to", path));
    if (written)
        noteShowIsIn(path);
    else
        alerts_->present({LocalizedStrings::localizedString(kSaveFailedTitle),
            LocalizedStrings::localizedString(kSaveFailedMessage).arg(error),
            LocalizedStrings::localizedString(ButtonTitle::kOK), {}, 0, {}});
    return written;
}

// The stored path exists only while the latest autosave succeeded. Notice and alert follow changes
// of outcome, not each outcome.
void ProjectStore::noteAutosave(bool written, const QString& path, const QString& error)
{
    UserDefaults& settings = UserDefaults::standard();
    if (written)
        settings.setString(kAutosavePathKey, path);
    else
        settings.removeObjectForKey(kAutosavePathKey);
    // For the outcomes failed, failed, written, written: the first sets the notice and alerts, the
    // second returns here, the third clears the notice, the fourth returns here.
    if (written == !autosaveFailing_)
        return;
    autosaveFailing_ = !written;
    status_->setSaveNotice(written ? QString() : LocalizedStrings::localizedString(kNotSavedNotice));
    if (written)
        return;
    alerts_->present({LocalizedStrings::localizedString(kAutosaveFailedTitle),
        LocalizedStrings::localizedString(kAutosaveFailedMessage).arg(error),
        LocalizedStrings::localizedString(ButtonTitle::kOK), {}, 0, {}});
}

// Writes on the calling thread, so the outcome is noted before it returns; autosaveInBackground
// learns it later.
bool ProjectStore::autosave()
{
    const QString path = autosavePath();
    QString error;
    const bool written = snapshot().write(path, &error);
    noteAutosave(written, path, error);
    return written;
}

void ProjectStore::autosaveInBackground()
{
    // Both the expiry handler and the finished write end the task, from different threads. The
    // atomic exchange gives the real identifier to whichever comes first and kInvalid to the
    // other. It is shared because both lambdas may outlive this call.
    auto task = std::make_shared<std::atomic<BackgroundTask::Identifier>>(BackgroundTask::kInvalid);
    task->store(BackgroundTask::begin([task] { BackgroundTask::end(task->exchange(BackgroundTask::kInvalid)); }));
    const QString path = autosavePath();
    // Only copies are taken here: archiving a big show would hold the window for many frames.
    auto copies = std::make_shared<const ProjectSnapshot>(snapshot());
    // Holds the path and the copies itself and touches nothing of the live show, so editing can go
    // on during the write. The same lambda serves both the writer and the fallback below.
    const auto write = [this, task, path, copies] {
        QString error;
        const bool written = copies->write(path, &error);
        // Settings changes are announced on the main thread, where their observers live.
        lifetime_.performOnMainThread([this, written, path, error] { noteAutosave(written, path, error); });
        BackgroundTask::end(task->exchange(BackgroundTask::kInvalid));
    };
    // Without its thread the show is still saved, here.
    if (!writer_.post(write))
        write();
}

// The files are written when this returns, but the notes of their outcome go through the main
// thread and may still be waiting there.
void ProjectStore::waitForBackgroundAutosaves()
{
    writer_.waitUntilIdle();
}

bool ProjectStore::loadItemsFromFile(const QString& path)
{
    // An empty string means success here and in the calls below; otherwise it is the reason for
    // the failure. By the next line the decoded file is destroyed, which is what makes its memory
    // free to return.
    const bool opened = openProject(path).isEmpty();
    returnFreedMemory();
    if (opened)
        return true;
    presentOpenFailure(LocalizedStrings::localizedString(kOpenFailedMessage));
    return false;
}

// Answers false only when the autosave could neither be read nor moved aside. A damaged one that
// was moved counts as true, and the console goes on with an empty show.
bool ProjectStore::openAutosave()
{
    const QString path = autosavePath();
    const QString reason
        = openProject(path, autosaveReadAhead_ ? autosaveReadAhead_->read(path) : ProjectFile::read(path));
    return reason.isEmpty() || setAsideDamagedAutosave(reason);
}

QString ProjectStore::openProject(const QString& path)
{
    return openProject(path, ProjectFile::read(path));
}

// Answers the reason for a failure, or an empty string when the show was replaced. It presents no
// alert for an unreadable file, because its callers word that differently.
QString ProjectStore::openProject(const QString& path, std::optional<ProjectFile> file)
{
    if (!file) {
        const QString reason = ProjectFile::whyUnreadable(path);
        Log::warning(QStringLiteral("Failed reading data from \"%1\": %2").arg(path, reason));
        return reason;
    }
    // The first change to the current show; a file that could not be read has returned above.
    resetLiveState();
    // The tracks go in before the cues, because takeCues loads the levels of dirty cues into them.
    show_.trackItems = file->trackItems;
    takeCues(*file);
    takeStacks(*file);
    NotificationCenter::defaultCenter().post(NotificationName::UpdateStacksImageCache);
    takeSwatches(*file);
    finishLoading(file->containsWYSIWYG);
    Log::info(QStringLiteral("Read data from \"%1\"").arg(path));
    // Loading itself posts the show's change notifications. The autosave is no save by name:
    // what it holds may be saved nowhere else, and the next autosave replaces it.
    if (isAutosave(path)) {
        // Set after loading, which would otherwise mark the show as changed again. An empty
        // autosave has nothing to lose and counts as unchanged.
        savedFile_.reset();
        hasUnsavedChanges_ = !show_.isEmpty();
    } else {
        noteShowIsIn(path);
    }
    if (!file->omitted.isEmpty())
        keepPartlyReadOriginal(path, file->omitted);
    return {};
}

// A show that was saved counts as unsaved again once its file no longer matches the stamp taken
// then, even without an edit.
bool ProjectStore::hasUnsavedChanges() const
{
    return hasUnsavedChanges_ || (savedFile_ && !savedFile_->stillMatches());
}

// A file gone before it could be stamped leaves the show in memory only.
void ProjectStore::noteShowIsIn(const QString& path)
{
    savedFile_ = FileStamp::of(path);
    hasUnsavedChanges_ = !savedFile_ && !show_.isEmpty();
}

bool ProjectStore::isAutosave(const QString& path)
{
    // Canonical paths make a link or a relative path to the autosave match it. For a file that
    // does not exist Qt gives an empty path, so this is only meaningful for a file that exists;
    // openProject asks after reading it.
    return QFileInfo(path).canonicalFilePath() == QFileInfo(autosavePath()).canonicalFilePath();
}

// The decoded file's transient trees are freed by now; their pages go back rather than keep the
// peak of the load resident for the whole show.
void ProjectStore::returnFreedMemory()
{
    ::malloc_trim(0);
}

// Autosaves then go to a new file and never replace the one that could not be read.
bool ProjectStore::setAsideDamagedAutosave(const QString& reason)
{
    const QString aside = DamagedFile::asidePath(autosavePath());
    // QFile::rename does not replace an existing file, so a name already taken makes the move fail
    // rather than lose what was set aside earlier.
    if (!QFile::rename(autosavePath(), aside)) {
        Log::warning("The unreadable autosave cannot be moved aside; autosaving is off");
        presentOpenFailure(LocalizedStrings::localizedString(kAutosaveStuckMessage).arg(reason));
        return false;
    }
    Log::warning(QStringLiteral("Moved the unreadable autosave to \"%1\"").arg(aside));
    presentOpenFailure(
        LocalizedStrings::localizedString(kAutosaveSetAsideMessage).arg(reason, QFileInfo(aside).fileName()));
    return true;
}

// A later save or autosave would replace the file with the show as read, the omitted parts
// gone; a copy keeps them for whoever can still read them.
void ProjectStore::keepPartlyReadOriginal(const QString& path, const QStringList& omitted)
{
    const QString aside = DamagedFile::asidePath(path);
    // QFile::copy does not replace an existing file either. If it fails, the show stays open and
    // the alert says that no copy was kept.
    const bool kept = QFile::copy(path, aside);
    Log::warning(QStringLiteral("Read \"%1\" with parts left out (%2); %3")
                     .arg(path, omitted.join(", "),
                         kept ? QStringLiteral("the original is kept as \"%1\"").arg(aside)
                              : QStringLiteral("the original could not be copied aside")));
    // Five omissions show as the first three followed by dots; exactly three show without dots.
    const QString shown
        = omitted.mid(0, kOmissionsShown).join(", ") + (omitted.size() > kOmissionsShown ? ", ..." : "");
    presentOpenFailure(kept
            ? LocalizedStrings::localizedString(kPartlyReadMessage).arg(shown, QFileInfo(aside).fileName())
            : LocalizedStrings::localizedString(kPartlyReadUnkeptMessage).arg(shown));
}

void ProjectStore::presentOpenFailure(const QString& message)
{
    alerts_->present({LocalizedStrings::localizedString(kOpenFailedTitle), message,
        LocalizedStrings::localizedString(ButtonTitle::kOK), {}, 0, {}});
}

// Lets go of what refers to the old show before its track and cue lists are cleared at the end.
// The stacks are not cleared here; takeStacks replaces them.
void ProjectStore::resetLiveState()
{
    OutputState& output = engine_.state();
    output.cuePlaybackEnabled = false;
    // Both cue marks go before playback is stopped and the output change is announced, so that
    // what these set off, such as completing progress cursors, does not reach the closed show's
    // cues.
    show_.lastSelectedEditableCue = nullptr;
    selection_.selectedCue = nullptr;
    mixer_->setShowsLockedView(false);
    leaveOldShowsScreens();
    if (engine_.isPlaybackRunning())
        engine_.stopStackPlayback();
    // A fade of the show being closed (a GO, a recall) ends with it, as at a new project, rather
    // than go on fading the closed show's cue over the opened one.
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
    output.didChangeSelection = true;
    // Back to the first stack and item here, because takeStacks returns early for a file without
    // stacks and would leave the old indices.
    output.selectedCueIndex = 0;
    output.selectedStackIndex = 0;
    stackPlay_->resetAll();
    show_.trackItems.clear();
    show_.cueScenes.clear();
}

// Nothing of the old show stays open: its group, its track's panel and edit mode go, and the
// normal toolbar set returns.
void ProjectStore::leaveOldShowsScreens()
{
    // The group is left while its tracks still exist, and the mixer is refreshed only after the
    // selection is cleared, so that it no longer shows the group.
    if (selection_.currentSelectedGroup) {
        trackList_->leaveGroupAtOnce();
        selection_.currentSelectedGroup = nullptr;
        mixer_->updateTrackInfo();
    }
    if (trackDetail_->isShowing())
        mainWindow_->showMasterView();
    mixer_->setIsInEditMode(false);
    cuePages_->setIsInEditMode(false);
    // In stacks mode the toolbar is left as it is, since the master toolbar belongs to the mixer.
    if (engine_.state().appDataOutputMode == OutputState::kMixerMode)
        mainWindow_->showMasterToolbar();
}

// Cues enter the show in file order. The editable cue is found by pointer, so the file's editable
// cue has to be the same object as its entry in the cue list.
void ProjectStore::takeCues(const ProjectFile& file)
{
    const bool oldFormat = !file.cueScenes.empty() && file.isOldCueFormat();
    if (oldFormat) {
        alerts_->present(
            {LocalizedStrings::localizedString(kNewCueFormatTitle), kNewCueFormatMessage, ButtonTitle::kOK, {}, 0, {}});
    }
    for (const CuePtr& cue : file.cueScenes) {
        // Done before the dirty check below: a dirty cue from tracks in an old file is frozen here
        // and therefore keeps its stored frame.
        if (oldFormat && cue->cueType() == QTXOstrellaCue::FromTracks)
            cue->setCueType(QTXOstrellaCue::Frozen);
        show_.cueScenes.push_back(cue);
        // The last match in the list wins the selection. With the editable cue at index 2 and
        // another active one at 5, the cue at 5 is selected and the one at 2 stays editable.
        if (cue == file.lastSelectedEditableCue) {
            show_.lastSelectedEditableCue = cue;
            selection_.selectedCue = cue;
            cue->setIsTracksetLoaded(true);
        } else if (cue->isActive()) {
            selection_.selectedCue = cue;
        }
        // A frozen cue keeps the frame it was stored with.
        if (cue->isDirty() && cue->cueType() == QTXOstrellaCue::FromTracks) {
            // Rebuilds the cue's frame by way of the live tracks: its levels go into them, then
            // the frame is taken from them. This leaves the tracks with the last dirty cue's
            // levels, so finishLoading has to load the editable cue again.
            show_.cueContent().updateTrackLevelsForCue(cue, true);
            show_.cueContent().updateTrackDataForCue(cue);
        }
    }
}

void ProjectStore::takeStacks(const ProjectFile& file)
{
    show_.playbackStacks = file.playbackStacks;
    if (show_.playbackStacks.empty())
        return;
    // Taken only along with stacks; a file without them leaves the current loop mode.
    engine_.state().loopMode = file.cuePlaybackStyle;
    // The stack index is settled first, as the range of the item index depends on it. With two
    // stacks a stored 5 becomes 1, and a stack without items gives item 0.
    const int stack = validIndex(file.selectedStackIndex, int(show_.playbackStacks.size()));
    const int item = validIndex(file.selectedCueIndex, int(show_.playbackStacks[stack]->cues()->size()));
    engine_.state().selectedCueIndex = item;
    engine_.state().selectedStackIndex = stack;
}

void ProjectStore::takeSwatches(const ProjectFile& file)
{
    auto& swatches = show_.projectColors;
    if (!file.projectSwatchColors) {
        swatches.fill(std::nullopt);
        return;
    }
    const auto& colors = *file.projectSwatchColors;
    // The file's list and the show's slots may differ in length, so only the slots that both have
    // are visited.
    for (size_t slot = 0; slot < std::min(colors.size(), swatches.size()); ++slot) {
        if (colors[slot])
            swatches[slot] = colors[slot];
    }
}

// The screens show the new lists and the tracks take the editable cue's content again.
void ProjectStore::finishLoading(bool containsWYSIWYG)
{
    // The lists go to the screens before the page count, the marks and the scrolling, all of which
    // refer to the cues on the pages.
    show_.hasWYSIWYGProjectInfo = containsWYSIWYG;
    mixer_->setItems(show_.trackItems);
    mainWindow_->reloadTrackTables();
    cuePages_->setItems(show_.cueScenes);
    mainWindow_->setCuePageControlNumberOfPages(cuePages_->numberOfTotalPages());
    const CuePtr& editable = show_.lastSelectedEditableCue;
    cuePages_->setSelectedCue(selection_.selectedCue);
    cuePages_->setLastSelectedEditableCue(editable);
    // The selected cue decides the page shown, and the editable one only when nothing is selected.
    // With neither, the page is left as it is.
    if (const CuePtr shown = selection_.selectedCue ? selection_.selectedCue : editable) {
        cuePages_->scrollToPageOfItem(shown, false);
        mainWindow_->setCuePageControlCurrentPage(cuePages_->pageOfItem(shown));
    }
    // A frozen editable cue does not touch the tracks, because its content is a stored frame
    // rather than track levels.
    if (editable && editable->cueType() == QTXOstrellaCue::FromTracks)
        show_.cueContent().updateTrackLevelsForCue(editable, false);
    show_.views().showContentChanged(!show_.isEmpty());
    coverFlow_.resetCoverFlow();
    engine_.state().outputChanged = true;
    // The stack lists show the loaded stacks and the loaded selection.
    engine_.setMultiCueStackSelection();
    stackPlay_->playbackStacksDidChange();
}
