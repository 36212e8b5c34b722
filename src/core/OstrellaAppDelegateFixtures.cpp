#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "screens/AlertScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "screens/TrackDetailScreen.h"
#include "show/FixturePresetLoader.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"

namespace {
constexpr char kTrackTypeChangedKey[] = "tracktypechanged";
constexpr int kLoadIntoTrack = 0;
constexpr int kAddAsGroup = 1;
const QString kNotAFixtureTitle = QStringLiteral("Can't Open Fixture");
const QString kNotAFixtureMessage = QStringLiteral("The file is not a fixture file.");
} // namespace

// The fixture goes into the shown track or becomes a new group, as the opener chose; the cues
// are marked and the output refreshed whatever the file held.
void OstrellaAppDelegate::loadFixtureFromFile(const QString& path)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::MarkCueDataDirty);
    const int mode = state_.addFixtureMode;
    if (mode == kAddAsGroup)
        screens_.mainWindow->dismissPopover();
    if (mode == kLoadIntoTrack || mode == kAddAsGroup) {
        if (const std::shared_ptr<KVDMXFixturePreset> preset = KVDMXFixturePreset::readFile(path))
            mode == kLoadIntoTrack ? loadFixtureIntoShownTrack(*preset, path) : addFixtureAsGroup(*preset, path);
        else
            reportUnreadableFixture(path);
    }
    center.post(NotificationName::OutputDataDidChange);
}

void OstrellaAppDelegate::loadFixtureIntoShownTrack(const KVDMXFixturePreset& preset, const QString& path)
{
    const TrackPtr track = screens_.trackDetail->representedItem();
    if (!track)
        return;
    UserDefaults::standard().setBool(kTrackTypeChangedKey, true);
    const int oldType = track->fixtureType().value_or(0);
    FixturePresetLoader::loadIntoTrack(*track, preset, path);
    show_.contentSync().fixtureTypeDidChange(track, oldType);
    screens_.trackDetail->trackDetailsViewNeedReresh();
}

void OstrellaAppDelegate::addFixtureAsGroup(const KVDMXFixturePreset& preset, const QString& path)
{
    const int highest = FixturePresetLoader::highestChannelInUse(show_.trackItems);
    const GroupPtr group = FixturePresetLoader::makeGroup(preset, path, highest);
    show_.trackItems.push_back(group);
    screens_.mixer->addItem(nullptr, false);
    screens_.mixer->regenerateLabels();
    // One entry per new track in every cue: the per-track insert notifications would add
    // each a second time.
    show_.contentSync().addTrackToCues(group);
    output_->jumpToLastSelectedEditableCue();
    show_.views().showContentChanged(!show_.isEmpty());
}

// A file from outside that does not read as a fixture changes nothing and says so.
void OstrellaAppDelegate::reportUnreadableFixture(const QString& path)
{
    Log::warning(QStringLiteral("Not a fixture file: \"%1\"").arg(path));
    const auto text = &LocalizedStrings::localizedString;
    screens_.alerts->present({text(kNotAFixtureTitle), text(kNotAFixtureMessage), text(ButtonTitle::kOK), {}, 0, {}});
}

// Whatever popover is current closes once a fixture has been saved.
void OstrellaAppDelegate::removeSaveFixturePopUp()
{
    screens_.mainWindow->dismissPopover();
}
