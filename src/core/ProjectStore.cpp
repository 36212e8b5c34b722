#include "core/ProjectStore.h"

#include "show/FirstRunInstaller.h"
#include "core/LoggedAlerts.h"
#include "core/OstrellaAppDelegate.h"
#include "show/ProjectFile.h"
#include "core/screens/CuePagesScreen.h"
#include "core/screens/MainWindowScreen.h"
#include "core/screens/MixerScreen.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BackgroundTask.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QThreadPool>

#include <algorithm>

namespace {
const QString kUpdateStacksImageCache = QStringLiteral("UpdateStacksImageCache");
const QString kNewCueFormatTitle = QStringLiteral("New Cue Format");
const QString kNewCueFormatMessage =
    QStringLiteral("This file was created in an earlier version of Ostrella. Any existing cues will be frozen.");
const QString kOpenFailedTitle = QStringLiteral("Cannot Open Project");
const QString kOpenFailedMessage = QStringLiteral("The project file could not be read. The current show is unchanged.");
const QString kOK = QStringLiteral("OK");

// An index raised to 0 and kept below count (0 when there is nothing to select).
int validIndex(int index, int count)
{
    return std::clamp(index, 0, std::max(count - 1, 0));
}
} // namespace

ProjectStore::ProjectStore(OstrellaAppDelegate& controller)
    : controller_(controller)
    , writer_(std::make_unique<QThreadPool>())
{
    writer_->setMaxThreadCount(1);
}

ProjectStore::~ProjectStore()
{
    waitForBackgroundAutosaves();
}

QString ProjectStore::autosavePath()
{
    return FirstRunInstaller::projectsFolder() + "/" + kAutosaveFileName;
}

ProjectFile ProjectStore::snapshot()
{
    ShowData& show = controller_.show();
    ProjectFile file;
    file.trackItems = show.trackItems;
    if (show.lastSelectedEditableCue) {
        controller_.updateLevelDataForCue(show.lastSelectedEditableCue);
        file.lastSelectedEditableCue = show.lastSelectedEditableCue;
    }
    file.cueScenes = show.cueScenes;
    file.playbackStacks = show.playbackStacks;
    file.cuePlaybackStyle = controller_.engine().state().loopMode;
    file.selectedStackIndex = controller_.engine().state().selectedStackIndex;
    file.selectedCueIndex = controller_.engine().state().selectedCueIndex;
    file.containsWYSIWYG = show.hasWYSIWYGProjectInfo;
    file.projectSwatchColors.emplace(show.projectColors.begin(), show.projectColors.end());
    return file;
}

bool ProjectStore::saveItemsToFile(const QString& path)
{
    const bool written = KeyedArchiver::archiveRootObject(snapshot().rootValue(), path);
    Log::info(QStringLiteral("%1 \"%2\"").arg(written ? "Wrote data to" : "Failed writing data to", path));
    return written;
}

void ProjectStore::noteAutosave(bool written, const QString& path)
{
    UserDefaults& settings = UserDefaults::standard();
    if (written)
        settings.setString(kAutosavePathKey, path);
    else
        settings.removeObjectForKey(kAutosavePathKey);
}

bool ProjectStore::autosave()
{
    const QString path = autosavePath();
    const bool written = AtomicFile::writeAtomically(path, snapshot().archivedData());
    noteAutosave(written, path);
    return written;
}

void ProjectStore::autosaveInBackground()
{
    auto task = std::make_shared<std::atomic<BackgroundTask::Identifier>>(BackgroundTask::invalid);
    task->store(BackgroundTask::begin([task] { BackgroundTask::end(task->exchange(BackgroundTask::invalid)); }));
    const QString path = autosavePath();
    writer_->start([task, path, archive = snapshot().archivedData()] {
        const bool written = AtomicFile::writeAtomically(path, archive);
        // Settings changes are announced on the main thread, where their observers live.
        MainThread::perform([written, path] { noteAutosave(written, path); }, false);
        BackgroundTask::end(task->exchange(BackgroundTask::invalid));
    });
}

void ProjectStore::waitForBackgroundAutosaves()
{
    writer_->waitForDone();
}

bool ProjectStore::loadItemsFromFile(const QString& path)
{
    std::optional<ProjectFile> file = ProjectFile::read(path);
    if (!file) {
        Log::warning(QStringLiteral("Failed reading data from \"%1\"").arg(path));
        LoggedAlerts::presenterFor(controller_.show().screens.alerts)
            .present({LocalizedStrings::localizedString(kOpenFailedTitle),
                LocalizedStrings::localizedString(kOpenFailedMessage), LocalizedStrings::localizedString(kOK), {}, 0,
                {}});
        return false;
    }
    resetLiveState();
    ShowData& show = controller_.show();
    show.trackItems = file->trackItems;
    takeCues(*file);
    takeStacks(*file);
    NotificationCenter::defaultCenter().post(kUpdateStacksImageCache);
    takeSwatches(*file);
    finishLoading(file->containsWYSIWYG);
    Log::info(QStringLiteral("Read data from \"%1\"").arg(path));
    return true;
}

void ProjectStore::resetLiveState()
{
    ShowData& show = controller_.show();
    OutputState& output = controller_.engine().state();
    output.cuePlaybackEnabled = false;
    show.lastSelectedEditableCue = nullptr;
    show.selectedCue = nullptr;
    if (show.screens.mixer)
        show.screens.mixer->setShowsLockedView(false);
    show.currentSelectedGroup = nullptr;
    if (controller_.engine().isPlaybackRunning())
        controller_.engine().stopStackPlayback();
    output.didChangeSelection = true;
    output.selectedCueIndex = 0;
    output.selectedStackIndex = 0;
    show.trackItems.clear();
    show.cueScenes.clear();
}

void ProjectStore::takeCues(const ProjectFile& file)
{
    ShowData& show = controller_.show();
    const bool oldFormat = !file.cueScenes.empty() && file.isOldCueFormat();
    if (oldFormat) {
        LoggedAlerts::presenterFor(show.screens.alerts)
            .present({LocalizedStrings::localizedString(kNewCueFormatTitle), kNewCueFormatMessage, kOK, {}, 0, {}});
    }
    for (const CuePtr& cue : file.cueScenes) {
        if (oldFormat && cue->cueType() == QTXOstrellaCue::FromTracks)
            cue->setCueType(QTXOstrellaCue::Frozen);
        show.cueScenes.push_back(cue);
        if (cue == file.lastSelectedEditableCue) {
            show.lastSelectedEditableCue = cue;
            show.selectedCue = cue;
            cue->setIsTracksetLoaded(true);
        } else if (cue->isActive()) {
            show.selectedCue = cue;
        }
        // A frozen cue keeps the frame it was stored with.
        if (cue->isDirty() && cue->cueType() == QTXOstrellaCue::FromTracks) {
            controller_.updateTrackLevelsForCue(cue, true);
            controller_.updateTrackDataForCue(cue);
        }
    }
}

void ProjectStore::takeStacks(const ProjectFile& file)
{
    ShowData& show = controller_.show();
    show.playbackStacks = file.playbackStacks;
    if (show.playbackStacks.empty())
        return;
    controller_.engine().state().loopMode = file.cuePlaybackStyle;
    const int stack = validIndex(file.selectedStackIndex, int(show.playbackStacks.size()));
    const int item = validIndex(file.selectedCueIndex, int(show.playbackStacks[stack]->cues()->size()));
    controller_.engine().state().selectedCueIndex = item;
    controller_.engine().state().selectedStackIndex = stack;
}

void ProjectStore::takeSwatches(const ProjectFile& file)
{
    auto& swatches = controller_.show().projectColors;
    if (!file.projectSwatchColors) {
        swatches.fill(std::nullopt);
        return;
    }
    const auto& colors = *file.projectSwatchColors;
    for (size_t slot = 0; slot < std::min(colors.size(), swatches.size()); ++slot) {
        if (colors[slot])
            swatches[slot] = colors[slot];
    }
}

// The screens show the new lists and the tracks take the editable cue's content again.
void ProjectStore::finishLoading(bool containsWYSIWYG)
{
    ShowData& show = controller_.show();
    show.hasWYSIWYGProjectInfo = containsWYSIWYG;
    if (show.screens.mixer)
        show.screens.mixer->setItems(show.trackItems);
    if (show.screens.cuePages) {
        show.screens.cuePages->setItems(show.cueScenes);
        if (show.screens.mainWindow)
            show.screens.mainWindow->setCuePageControlNumberOfPages(show.screens.cuePages->numberOfTotalPages());
    }
    const CuePtr& editable = show.lastSelectedEditableCue;
    if (editable && editable->cueType() == QTXOstrellaCue::FromTracks)
        controller_.updateTrackLevelsForCue(editable, false);
    if (show.screens.mainWindow) {
        const bool hasContent = show.totalNumberOfTracks() > 0 || !show.cueScenes.empty();
        show.screens.mainWindow->setEditButtonEnabled(hasContent);
        show.screens.mainWindow->setCoverFlowButtonEnabled(hasContent);
    }
    controller_.engine().state().outputChanged = true;
}
