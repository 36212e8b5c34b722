#pragma once

#include "remote/MIDIMaps.h"

class ArchiveValue;

#include <QString>

#include <optional>

// A MIDI map file (".midimap"): a keyed archive of a dictionary with "MIDIGlobalsMap" (the
// command map) and "MIDIProjectMap" (a dictionary of "Faders", "PlayFaders" and
// "CueButtons"). Reading takes only what has the expected shape: entries of another kind are
// left out, a missing map reads as empty.
class MIDIMapFile {
public:
    static const QString extension;
    // Every distinct MIDI message mapped several times over fits well below this; a larger
    // file is refused before it is decoded, as decoding takes many times its size.
    static constexpr qsizetype kMaxFileBytes = 2 * 1024 * 1024;

    struct Contents {
        MIDIMaps maps;
        // A file without a stack-fader map leaves the current one in place.
        bool hasPlayFaders = false;
    };

    static QByteArray encode(const MIDIMaps& maps);
    // Nothing when the data is no keyed archive of a dictionary, or is larger than kMaxFileBytes.
    static std::optional<Contents> decode(const QByteArray& data);

    // Whole and atomically; false (logged) when the file could not be written.
    static bool write(const QString& path, const MIDIMaps& maps);
    // Nothing when the file is missing, unreadable or larger than kMaxFileBytes.
    static std::optional<Contents> read(const QString& path);

private:
    static std::optional<Contents> contentsOf(const ArchiveValue& root);
};
