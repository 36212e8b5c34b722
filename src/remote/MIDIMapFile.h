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

    struct Contents {
        MIDIMaps maps;
        // A file without a stack-fader map leaves the current one in place.
        bool hasPlayFaders = false;
    };

    static QByteArray encode(const MIDIMaps& maps);
    // Nothing when the data is no keyed archive of a dictionary.
    static std::optional<Contents> decode(const QByteArray& data);

    // Whole and atomically; false (logged) when the file could not be written.
    static bool write(const QString& path, const MIDIMaps& maps);
    // Nothing when the file is missing or unreadable.
    static std::optional<Contents> read(const QString& path);

private:
    static std::optional<Contents> contentsOf(const ArchiveValue& root);
};
