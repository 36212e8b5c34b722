/*
 * Turns two JSON sources into fixture preset files and project files. The fixtures are written
 * first, one folder for each model, then the projects. A project is built in a ShowData in a fixed
 * order: tracks, then cues recorded from those tracks, then stacks that refer to the cues by name.
 * Both kinds of output share the same channel layout, colour and name lookup helpers. The helpers
 * report a bad source by throwing SourceError, which generate() turns into false and a message.
 */
#include "ResourceGenerator.h"

#include "platform/foundation/AtomicFile.h"
#include "show/KVDMXFixturePreset.h"
#include "show/ProjectFile.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/ShowData.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <stdexcept>

namespace {
// Every generated cue carries this edit date, so that generating twice gives the same bytes.
constexpr ArchiveDate kFixedDate{0.0};

// Problems in a source file end the generation with a message.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// These keys are the spellings the JSON may use. They are matched exactly, so "Red" is not "red".
const std::map<QString, int> kChannelTypes{{"none", KVDMXChannel::None}, {"power", KVDMXChannel::Power},
    {"constant", KVDMXChannel::ConstantValue}, {"reversePower", KVDMXChannel::ReversePower}, {"red", KVDMXChannel::Red},
    {"green", KVDMXChannel::Green}, {"blue", KVDMXChannel::Blue}, {"alpha", KVDMXChannel::Alpha},
    {"x", KVDMXChannel::X}, {"y", KVDMXChannel::Y}, {"xFine", KVDMXChannel::XFine}, {"yFine", KVDMXChannel::YFine},
    {"cyan", KVDMXChannel::Cyan}, {"magenta", KVDMXChannel::Magenta}, {"yellow", KVDMXChannel::Yellow}};
const std::map<QString, int> kFixtureTypes{{"intensity", QTXOstrellaOutTrack::Intensity},
    {"colorChanger", QTXOstrellaOutTrack::ColorChanger}, {"xy8", QTXOstrellaOutTrack::XY8Bit},
    {"xy16", QTXOstrellaOutTrack::XY16Bit}, {"sound", QTXOstrellaOutTrack::SoundControl}};
const std::map<QString, int> kColorModes{{"rgb", 0}, {"cmy", 1}};

// A missing or non-text name becomes an empty string, which is in none of the tables, so it fails
// like a misspelt one. The last argument is there just to word the message.
int lookUp(const std::map<QString, int>& names, const QJsonValue& name, const char* what)
{
    const auto found = names.find(name.toString());
    if (found == names.end())
        throw SourceError(QStringLiteral("unknown %1 \"%2\"").arg(what, name.toString()).toStdString());
    return found->second;
}

QJsonObject readSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(QStringLiteral("cannot read %1").arg(path).toStdString());
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // fromJson gives a null document for malformed text, so this one test catches both broken JSON
    // and a top level that is not an object.
    if (!document.isObject())
        throw SourceError(QStringLiteral("%1: %2").arg(path, parseError.errorString()).toStdString());
    return document.object();
}

// A missing key reads as an empty array and so gives no colour, as does any list that is not four
// long. [1, 0, 0, 1] gives a colour, [1, 0, 0] gives none. A component that is not a number counts
// as 0.
std::optional<Color> colorOf(const QJsonValue& value)
{
    const QJsonArray components = value.toArray();
    if (components.size() != 4)
        return std::nullopt;
    return Color{float(components[0].toDouble()), float(components[1].toDouble()), float(components[2].toDouble()),
        float(components[3].toDouble())};
}

// A 512-channel layout with the listed channels from DMX channel `start` on.
struct Layout {
    std::shared_ptr<DMXChannelList> channels = KVDMXChannel::universe();
    // Channel numbers start at 1, so 0 in both fields means that no channel was listed.
    int first = 0;
    int last = 0;
};

// Definitions take consecutive channels. With start 10 and three definitions, channels 10, 11 and
// 12 are filled, first is 10 and last is 12. The other channels stay as universe() made them.
Layout layoutOf(int start, const QJsonArray& definitions)
{
    Layout layout;
    int number = start;
    for (const QJsonValue& definition : definitions) {
        // Tested for each definition, since a valid start can still run off the end: from 511,
        // three definitions fill 511 and 512 and fail at 513.
        if (number < 1 || number > KVDMXChannel::kUniverseSize)
            throw SourceError("channel outside the universe");
        // A plain "red" is short for {"type": "red"}. The fields it leaves out read as value 0 and
        // an empty name.
        const QJsonObject fields = definition.isObject() ? definition.toObject() : QJsonObject{{"type", definition}};
        // Channel numbers count from 1 and the list from 0. The reference changes the channel
        // inside the layout, not a copy.
        KVDMXChannel& channel = *(*layout.channels)[number - 1];
        channel.setType(lookUp(kChannelTypes, fields["type"], "channel type"));
        channel.setValue(fields["value"].toInt());
        channel.setName(fields["name"].toString());
        layout.first = layout.first ? layout.first : number;
        layout.last = number;
        ++number;
    }
    return layout;
}

void writeFixture(
    const QJsonObject& definition, const QString& manufacturer, const QString& model, const QString& folder)
{
    auto preset = std::make_shared<KVDMXFixturePreset>();
    // A preset is not tied to an address, so its channels are laid out from 1 and the first and
    // last numbers are not needed.
    preset->setContent(layoutOf(1, definition["channels"].toArray()).channels);
    preset->setType(lookUp(kFixtureTypes, definition["type"], "fixture type"));
    // Leaving the mode out means 0, the same as "rgb", but a misspelt mode still ends the
    // generation. The fixture type has no such default.
    preset->setColorMode(
        definition.contains("colorMode") ? lookUp(kColorModes, definition["colorMode"], "colour mode") : 0);
    preset->setStartColor(colorOf(definition["startColor"]));
    preset->setEndColor(colorOf(definition["endColor"]));
    preset->setPresetName(definition["preset"].toString());
    preset->setManufacturerName(manufacturer);
    preset->setModelName(model);
    const QString path
        = QStringLiteral("%1/%2.%3").arg(folder, definition["file"].toString(), KVDMXFixturePreset::kFileExtension);
    QString error;
    if (!KVDMXFixturePreset::writeFile(preset, path, &error))
        throw SourceError(error.toStdString());
}

// A missing list reads as an empty array, so its loop does nothing. A model without files still
// gets its folder.
void writeFixtures(const QJsonObject& source, const QString& root)
{
    for (const QJsonValue& manufacturerValue : source["manufacturers"].toArray()) {
        const QJsonObject manufacturer = manufacturerValue.toObject();
        for (const QJsonValue& modelValue : manufacturer["models"].toArray()) {
            const QJsonObject model = modelValue.toObject();
            const QString folder
                = QStringLiteral("%1/%2/%3").arg(root, manufacturer["name"].toString(), model["name"].toString());
            // mkpath also creates the parents, which brings back the root that freshFolder
            // removed, and it succeeds if the folder is already there.
            if (!QDir().mkpath(folder))
                throw SourceError(QStringLiteral("cannot create %1").arg(folder).toStdString());
            for (const QJsonValue& file : model["files"].toArray())
                writeFixture(file.toObject(), manufacturer["name"].toString(), model["name"].toString(), folder);
        }
    }
}

// Unlike a preset, a track sits at its real address. With start 20 and three channels, its range
// becomes 20 to 22. Without a start it begins at channel 1.
TrackPtr trackOf(const QJsonObject& definition)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    const int start = definition["start"].toInt(1);
    const Layout layout = layoutOf(start, definition["channels"].toArray());
    track->setName(definition["name"].toString());
    track->setFixtureName(QString::fromLatin1(QTXOstrellaOutTrack::kCustomFixtureNameKey));
    track->setFixtureType(lookUp(kFixtureTypes, definition["type"], "fixture type"));
    track->setStartChannel(start);
    track->setChannels(layout.channels);
    track->setChannelStart(layout.first);
    track->setChannelEnd(layout.last);
    // The colour mode and the two colours are set if the source gives them; otherwise the track
    // keeps what it was constructed with.
    if (definition.contains("colorMode"))
        track->setColorModeType(lookUp(kColorModes, definition["colorMode"], "colour mode"));
    if (const auto color = colorOf(definition["startColor"]))
        track->setStartColor(color);
    if (const auto color = colorOf(definition["endColor"]))
        track->setEndColor(color);
    return track;
}

void addTracks(ShowData& show, const QJsonArray& definitions)
{
    for (const QJsonValue& value : definitions) {
        const QJsonObject definition = value.toObject();
        // The presence of the "group" key decides the kind of entry. Groups are one level deep,
        // because their members go straight to trackOf.
        if (!definition.contains("group")) {
            show.trackItems.push_back(trackOf(definition));
            continue;
        }
        auto group = std::make_shared<QTXOstrellaTrackGroup>();
        group->setName(definition["group"].toString());
        for (const QJsonValue& member : definition["tracks"].toArray())
            group->tracks()->push_back(trackOf(member.toObject()));
        show.trackItems.push_back(group);
    }
}

// Every track dark and centred, then the cue's own settings.
void setTracks(ShowData& show, const QJsonObject& settings)
{
    constexpr float kCentre = 50.0f;
    for (const TrackPtr& track : show.flattenedTracks()) {
        // Settings are matched by track name, so tracks with the same name get the same values. A
        // track that is not mentioned gets level 0 and position 50, 50, which wipes what the cue
        // before it had set.
        const QJsonObject values = settings[track->name().value_or(QString())].toObject();
        track->setPower(float(values["level"].toDouble(0.0)));
        track->setXroughPower(float(values["x"].toDouble(kCentre)));
        track->setYroughPower(float(values["y"].toDouble(kCentre)));
    }
}

// Where two cues share a name, the one recorded first is found.
CuePtr cueNamed(const ShowData& show, const QString& name)
{
    for (const CuePtr& cue : show.cueScenes) {
        if (cue->name() == name)
            return cue;
    }
    throw SourceError(QStringLiteral("no cue named \"%1\"").arg(name).toStdString());
}

void addCues(ShowData& show, const QJsonArray& definitions)
{
    for (const QJsonValue& value : definitions) {
        const QJsonObject definition = value.toObject();
        // The tracks serve as the desk the cue is recorded from, so they must be set before the
        // recording. If one cue puts a track at 80 and the next leaves it out, the next records 0.
        setTracks(show, definition["tracks"].toObject());
        CuePtr cue = show.cueContent().recordCueFromTracks(definition["name"].toString());
        cue->setTransitionDurationIn(float(definition["fade"].toDouble()));
        cue->setVisualizerProjectEditDate(kFixedDate);
        // The frame is built from the per-track content when the project is opened.
        cue->setIsDirty(true);
        show.cueScenes.push_back(cue);
    }
    // The project saves these same track objects, so they are put back to dark and centred.
    // Without this the file would open with the levels of the last cue.
    setTracks(show, {});
}

// Needs the cues to be in the show already, because items find them by name.
void addStacks(ShowData& show, const QJsonArray& definitions)
{
    for (const QJsonValue& value : definitions) {
        const QJsonObject definition = value.toObject();
        auto stack = std::make_shared<QTXOstrellaCueStack>();
        stack->setName(definition["name"].toString());
        for (const QJsonValue& itemValue : definition["items"].toArray()) {
            const QJsonObject itemFields = itemValue.toObject();
            auto item = std::make_shared<QTXOstrellaCueStackItem>(cueNamed(show, itemFields["cue"].toString()));
            // Fade and hold belong to the item, so one cue can appear several times with different
            // timing. A fade left out is 0, not the cue's own fade.
            item->setTransitionDurationIn(float(itemFields["fade"].toDouble()));
            item->setCuePlaybackDuration(float(itemFields["hold"].toDouble()));
            stack->cues()->push_back(item);
        }
        show.playbackStacks.push_back(stack);
    }
}

void writeProject(const QJsonObject& definition, const QString& root)
{
    ShowData show;
    // The order matters: cues record the tracks, and stacks look up the cues.
    addTracks(show, definition["tracks"].toArray());
    addCues(show, definition["cues"].toArray());
    addStacks(show, definition["stacks"].toArray());

    ProjectFile project;
    project.trackItems = show.trackItems;
    project.cueScenes = show.cueScenes;
    project.playbackStacks = show.playbackStacks;
    project.cuePlaybackStyle = definition["loopMode"].toInt();
    std::vector<std::optional<Color>> swatches(ShowData::kProjectColorSlots);
    const QJsonArray swatchSpecs = definition["swatches"].toArray();
    // Surplus swatches are ignored and a short list leaves the remaining slots empty. A null entry
    // keeps its place: with a colour, null and a colour, slots 0 and 2 are filled.
    for (int slot = 0; slot < std::min(int(swatchSpecs.size()), ShowData::kProjectColorSlots); ++slot)
        swatches[slot] = colorOf(swatchSpecs[slot]);
    project.projectSwatchColors = swatches;

    QString error;
    if (!AtomicFile::writeAtomically(root + "/" + definition["file"].toString(), project.archivedData(), &error))
        throw SourceError(error.toStdString());
}

void writeProjects(const QJsonObject& source, const QString& root)
{
    // The folder was removed just before and must exist again before a project is written into it.
    if (!QDir().mkpath(root))
        throw SourceError(QStringLiteral("cannot create %1").arg(root).toStdString());
    for (const QJsonValue& project : source["projects"].toArray())
        writeProject(project.toObject(), root);
}

// Starts from an empty folder, so that entries dropped from a source disappear.
QString freshFolder(const QString& path)
{
    // Removes the folder with everything in it, including files put there by hand, and does not
    // create it again; that is left to the callers' mkpath.
    QDir(path).removeRecursively();
    return path;
}
} // namespace

bool ResourceGenerator::generate(const QString& sourceFolder, const QString& resourcesFolder, QString* error)
{
    try {
        // The fixtures are finished before the project source is opened, so an error in a project
        // leaves the new fixture library in place.
        writeFixtures(
            readSource(sourceFolder + "/" + kFixturesSource), freshFolder(resourcesFolder + "/" + kFixturesFolder));
        writeProjects(
            readSource(sourceFolder + "/" + kProjectsSource), freshFolder(resourcesFolder + "/" + kProjectsFolder));
        return true;
    } catch (const SourceError& failure) {
        // A caller may pass null to do without the reason and still gets false. Exceptions other
        // than SourceError are not caught here.
        if (error)
            *error = QString::fromStdString(failure.what());
        return false;
    }
}
