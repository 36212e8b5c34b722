/*
 * Converts the learned maps to and from a keyed archive, and moves that archive to and from disk.
 * Writing nests the maps as dictionaries inside one root dictionary, archives it and hands the
 * bytes to an atomic write. Reading, from bytes or from a path, ends in the same contentsOf step,
 * which turns the dictionaries back into maps and leaves out what has the wrong shape. Both
 * directions share the key constants, so changing one makes that map in existing files read as
 * missing.
 */
#include "remote/MIDIMapFile.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

const QString MIDIMapFile::extension = QStringLiteral("midimap");

namespace {

const QString kGlobalsMapKey = QStringLiteral("MIDIGlobalsMap");
const QString kProjectMapKey = QStringLiteral("MIDIProjectMap");
const QString kFadersKey = QStringLiteral("Faders");
const QString kPlayFadersKey = QStringLiteral("PlayFaders");
const QString kCueButtonsKey = QStringLiteral("CueButtons");

ArchiveValue messageMapValue(const MIDIMessageMap& map)
{
    ArchiveValue::Dictionary dictionary;
    for (const auto& [key, bytes] : map)
        dictionary.emplace(key, ArchiveValue::fromData(bytes));
    return ArchiveValue::fromDictionary(std::move(dictionary));
}

ArchiveValue controlMapValue(const MIDIControlMap& map)
{
    ArchiveValue::Dictionary dictionary;
    for (const auto& [key, controls] : map)
        dictionary.emplace(key, messageMapValue(controls));
    return ArchiveValue::fromDictionary(std::move(dictionary));
}

// The pointer refers into the dictionary, so it must not outlive it. Null stands for a missing
// key, which messageMapFrom and controlMapFrom turn into an empty map.
const ArchiveValue* entry(const ArchiveValue::Dictionary& dictionary, const QString& key)
{
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
}

MIDIMessageMap messageMapFrom(const ArchiveValue* value)
{
    MIDIMessageMap map;
    if (const auto dictionary = value ? value->dictionary() : nullptr) {
        for (const auto& [key, item] : *dictionary) {
            if (const auto bytes = item.toData())
                map.emplace(key, *bytes);
        }
    }
    return map;
}

MIDIControlMap controlMapFrom(const ArchiveValue* value)
{
    MIDIControlMap map;
    if (const auto dictionary = value ? value->dictionary() : nullptr) {
        for (const auto& [key, item] : *dictionary) {
            // Without this check an item of another kind would still get its key, with an empty
            // map, because messageMapFrom returns one for whatever it cannot use.
            if (item.dictionary())
                map.emplace(key, messageMapFrom(&item));
        }
    }
    return map;
}

} // namespace

// Each map pointer is dereferenced, so none may be null; a default-made MIDIMaps meets this with
// four empty maps.
QByteArray MIDIMapFile::encode(const MIDIMaps& maps)
{
    ArchiveValue::Dictionary project{
        {kFadersKey, controlMapValue(*maps.faders)},
        {kPlayFadersKey, controlMapValue(*maps.playFaders)},
        {kCueButtonsKey, messageMapValue(*maps.cueButtons)},
    };
    ArchiveValue::Dictionary root{
        {kGlobalsMapKey, messageMapValue(*maps.globals)},
        {kProjectMapKey, ArchiveValue::fromDictionary(std::move(project))},
    };
    return KeyedArchiver::archivedData(ArchiveValue::fromDictionary(std::move(root)));
}

std::optional<MIDIMapFile::Contents> MIDIMapFile::decode(const QByteArray& data)
{
    // Exactly 2097152 bytes still pass; one more is refused.
    if (data.size() > kMaxFileBytes)
        return std::nullopt;
    return contentsOf(KeyedUnarchiver::unarchiveValue(data, ArchiveClassRegistry()));
}

std::optional<MIDIMapFile::Contents> MIDIMapFile::contentsOf(const ArchiveValue& rootValue)
{
    const auto root = rootValue.dictionary();
    if (!root)
        return std::nullopt;
    Contents contents;
    *contents.maps.globals = messageMapFrom(entry(*root, kGlobalsMapKey));
    const ArchiveValue* projectValue = entry(*root, kProjectMapKey);
    if (const auto project = projectValue ? projectValue->dictionary() : nullptr) {
        *contents.maps.faders = controlMapFrom(entry(*project, kFadersKey));
        *contents.maps.cueButtons = messageMapFrom(entry(*project, kCueButtonsKey));
        const ArchiveValue* playFaders = entry(*project, kPlayFadersKey);
        // An empty dictionary counts as present, so a file can clear the stack-fader map; a
        // missing entry or another kind of value gives false.
        contents.hasPlayFaders = playFaders && playFaders->dictionary();
        *contents.maps.playFaders = controlMapFrom(playFaders);
    }
    return contents;
}

bool MIDIMapFile::write(const QString& path, const MIDIMaps& maps)
{
    return AtomicFile::writeAtomically(path, encode(maps));
}

std::optional<MIDIMapFile::Contents> MIDIMapFile::read(const QString& path)
{
    return contentsOf(KeyedUnarchiver::unarchiveValueFromFile(path, ArchiveClassRegistry(), nullptr, kMaxFileBytes));
}
