#pragma once

#include "platform/foundation/FileStamp.h"
#include "platform/foundation/LifetimeGuard.h"
#include "platform/foundation/WorkerThread.h"
#include "screens/ScreenLink.h"

#include <QString>

#include <memory>
#include <optional>

class AlertScreen;
class CoverFlowCommands;
class CuePagesScreen;
class MainWindowScreen;
class MixerScreen;
class OutputEngine;
class ProjectReadAhead;
class ShowData;
class StackPlayScreen;
class TrackDetailScreen;
class TrackListScreen;
class StatusScreen;
struct ProjectFile;
struct ShowSelection;

// Saves the show to project files, keeps the autosave copy and opens projects again: the
// application controller's share of project files, which it owns. Main
// thread, except the write of a background autosave.
class ProjectStore {
public:
    // Setting: the path of the last successful autosave.
    static constexpr char kAutosavePathKey[] = "AutosavePath";

    // Where a loaded project shows.
    struct Screens {
        ScreenLink<MixerScreen> mixer;
        ScreenLink<CuePagesScreen> cuePages;
        ScreenLink<MainWindowScreen> mainWindow;
        ScreenLink<AlertScreen> alerts;
        ScreenLink<StackPlayScreen> stackPlay;
        ScreenLink<TrackListScreen> trackList;
        ScreenLink<TrackDetailScreen> trackDetail;
        ScreenLink<StatusScreen> status;
    };

    ProjectStore(
        ShowData& show, ShowSelection& selection, OutputEngine& engine, CoverFlowCommands& coverFlow, Screens screens);
    ~ProjectStore();
    ProjectStore(const ProjectStore&) = delete;
    ProjectStore& operator=(const ProjectStore&) = delete;

    // Documents/Ostrella/Ostrella-Autosave.ostrella.
    static QString autosavePath();

    // Writes the show whole and atomically; a failure keeps the old file and is logged and
    // reported in an alert.
    bool saveItemsToFile(const QString& path);
    // Writes the autosave now and records its path in the settings (removed on failure).
    bool autosave();
    // The same, with copies of the show's records taken now and archived and written on a worker
    // thread inside a background task, so that the show is never read while it changes.
    void autosaveInBackground();
    // Waits until every background autosave has been written.
    void waitForBackgroundAutosaves();

    // Replaces the show with the project in the file. A file that cannot be read leaves the
    // show as it was and raises an alert. Returns whether the project was opened.
    bool loadItemsFromFile(const QString& path);
    // Opens the autosave found at launch. One that cannot be read is moved aside, under a dated
    // name that says it is damaged, and the alert says why. Returns false only when it could
    // not be moved, so that no autosave may replace it. The memory the read freed stays until
    // returnFreedMemory(): the launch gives it back once the loaded show is out.
    bool openAutosave();
    // Where openAutosave finds the autosave read ahead at launch; it lives as long as this.
    void takeAutosaveFrom(ProjectReadAhead& readAhead) { autosaveReadAhead_ = &readAhead; }
    // Gives the pages an open freed back to the system; takes a while after a big show.
    static void returnFreedMemory();

    // Whether the show changed since it was last saved by name or opened from a named file, or
    // that file was since replaced, rewritten or removed (from the file server, the open
    // screen): only then does opening another project lose anything. A show opened from the
    // autosave counts as changed.
    bool hasUnsavedChanges() const;
    void noteShowChanged() { hasUnsavedChanges_ = true; }

private:
    // Why the file was refused; empty when the show now holds its project.
    QString openProject(const QString& path);
    QString openProject(const QString& path, std::optional<ProjectFile> file);
    static bool isAutosave(const QString& path);
    bool setAsideDamagedAutosave(const QString& reason);
    void keepPartlyReadOriginal(const QString& path, const QStringList& omitted);
    void presentOpenFailure(const QString& message);
    ProjectFile snapshot();
    void resetLiveState();
    void leaveOldShowsScreens();
    void takeCues(const ProjectFile& file);
    void takeStacks(const ProjectFile& file);
    void takeSwatches(const ProjectFile& file);
    void finishLoading(bool containsWYSIWYG);
    // The show is now what the file at path holds.
    void noteShowIsIn(const QString& path);
    // Records the autosave's path, or tells the operator once per run of failures that the show
    // is not saved.
    void noteAutosave(bool written, const QString& path, const QString& error);

    ShowData& show_;
    ShowSelection& selection_;
    OutputEngine& engine_;
    CoverFlowCommands& coverFlow_;
    ScreenLink<MixerScreen> mixer_;
    ScreenLink<CuePagesScreen> cuePages_;
    ScreenLink<MainWindowScreen> mainWindow_;
    ScreenLink<AlertScreen> alerts_;
    ScreenLink<StackPlayScreen> stackPlay_;
    ScreenLink<TrackListScreen> trackList_;
    ScreenLink<TrackDetailScreen> trackDetail_;
    ScreenLink<StatusScreen> status_;
    bool autosaveFailing_ = false;
    bool hasUnsavedChanges_ = false;
    // The named file the show was last saved to or opened from, as it was then.
    std::optional<FileStamp> savedFile_;
    ProjectReadAhead* autosaveReadAhead_ = nullptr;
    // One thread, so that background autosaves land in the order they were taken.
    WorkerThread writer_{"background autosave"};
    LifetimeGuard lifetime_;
};
