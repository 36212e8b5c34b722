#include "core/ExternalFileIntake.h"
#include "core/OstrellaAppDelegate.h"
#include "core/ProjectStore.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "screens/AlertScreen.h"
#include "screens/DocumentsScreen.h"
#include "show/FixtureLibrary.h"
#include "show/NotificationNames.h"

#include <QFile>
#include <QUrl>

namespace {
// The fixture loader's mode in which an opened fixture becomes new tracks.
constexpr int kAddFixtureAsTracks = 1;
// A handed-over file that could not be copied in; no panel then names a file that is not there.
const QString kNotTakenInTitle = QStringLiteral("Cannot Add File");
const QString kNotTakenInMessage
    = QStringLiteral("\"%1\" could not be copied into the console's folders: %2. It is left where it was.");
} // namespace

// The project written, the save screen closes; a failed write has been reported.
void OstrellaAppDelegate::saveItemsToFile(const QString& path)
{
    projects_->saveItemsToFile(path);
    screens_.documents->dismissModalScreen(true);
}

// A project that cannot be read keeps the show as it was and says so.
void OstrellaAppDelegate::loadItemsFromFile(const QString& path)
{
    projects_->loadItemsFromFile(path);
    screens_.documents->dismissModalScreen(true);
}

void OstrellaAppDelegate::loadOtherDocumentFromFile(const QString& path)
{
    screens_.documents->dismissModalScreen(false);
    Log::info(path);
    screens_.documents->presentDocumentViewer(path);
}

bool OstrellaAppDelegate::handleOpenURL(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    QString failure;
    const std::optional<ExternalFileIntake::Stored> stored
        = ExternalFileIntake(ExternalFileIntake::consoleFolders()).takeIn(url.toLocalFile(), &failure);
    engine_.state().outputChanged = true;
    if (!stored && !failure.isEmpty())
        screens_.alerts->present({LocalizedStrings::localizedString(kNotTakenInTitle),
            LocalizedStrings::localizedString(kNotTakenInMessage).arg(url.fileName(), failure),
            LocalizedStrings::localizedString(ButtonTitle::kOK), {}, 0, {}});
    if (!stored)
        return true;
    const QString path = stored->path;
    DocumentsScreen::ExternalFileAnswers answers;
    answers.keep = [this] { screens_.documents->dismissModalScreen(true); };
    answers.trash = [this, path] {
        screens_.documents->dismissModalScreen(true);
        QFile::remove(path);
    };
    switch (stored->kind) {
    case ExternalFileIntake::Kind::Project:
        answers.open = [this, path] { loadItemsFromFile(path); };
        break;
    case ExternalFileIntake::Kind::Fixture:
        // The library lists it at once, whatever the operator answers.
        FixtureLibrary::addToUserPresetList(path);
        answers.open = [this, path] {
            screens_.documents->dismissModalScreen(true);
            state_.addFixtureMode = kAddFixtureAsTracks;
            NotificationCenter::defaultCenter().post(NotificationName::FixturePresetNeedsReading, path);
        };
        break;
    case ExternalFileIntake::Kind::Document:
        answers.open
            = [path] { NotificationCenter::defaultCenter().post(NotificationName::LoadOtherDocumentFromFile, path); };
        break;
    }
    screens_.documents->presentExternalFilePanel(*stored, std::move(answers));
    return true;
}
