#pragma once

#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/Color.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaTrackGroup.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A project file (".ostrella"): one keyed archive whose root is a dictionary of the show's
// lists, the stack playback selection and loop mode, the swatch colours and the visualiser
// flag. A cue reached from the cue list, a stack item and the editable-cue entry is stored
// once and comes back as one object.
struct ProjectFile {
    static constexpr QLatin1String kFileExtension{"ostrella"};
    // The project the console writes by itself; a save by that name would be overwritten.
    static constexpr QLatin1String kAutosaveName{"Ostrella-Autosave"};
    static constexpr QLatin1String kOutputTracksKey{"OutputTracks"};
    static constexpr QLatin1String kLastSelectedEditableCueKey{"LastSelectedEditableCue"};
    static constexpr QLatin1String kProductKey{"Product"};
    static constexpr QLatin1String kProductVersionKey{"ProductVersion"};
    static constexpr QLatin1String kOutputCueScenesKey{"OutputCueScenes"};
    static constexpr QLatin1String kPlaybackStacksKey{"PlaybackStacks"};
    static constexpr QLatin1String kCuePlaybackStyleKey{"CuePlaybackStyle"};
    static constexpr QLatin1String kSelectedStackIndexKey{"SelectedStackIndex"};
    static constexpr QLatin1String kSelectedCueIndexKey{"SelectedCueIndex"};
    static constexpr QLatin1String kContainsWYSIWYGKey{"ContainsWYSIWYG"};
    static constexpr QLatin1String kProjectSwatchColorsKey{"ProjectSwatchColors"};

    static constexpr QLatin1String kProduct{"OstrellaHD"};
    static constexpr float kProductVersion = 2.1f;
    // Files of this product below this version hold cues of the old format.
    static constexpr QLatin1String kOldFormatProduct{"Ostrella"};
    static constexpr double kNewCueFormatVersion = 2.1;

    // Tracks and groups.
    std::vector<std::shared_ptr<Archivable>> trackItems;
    std::shared_ptr<QTXOstrellaCue> lastSelectedEditableCue;
    // As read; a new file always gets kProduct and kProductVersion.
    std::optional<QString> product;
    std::optional<double> productVersion;
    CueList cueScenes;
    StackList playbackStacks;
    int cuePlaybackStyle = 0;
    int selectedStackIndex = 0;
    int selectedCueIndex = 0;
    bool containsWYSIWYG = false;
    // One entry per slot, nothing for an empty slot. Read: nothing when the file has no
    // swatch list.
    std::optional<std::vector<std::optional<Color>>> projectSwatchColors;
    // Read: what the file held that was left out, in words; empty for a file read whole.
    QStringList omitted;

    // The root dictionary as written: product and version are always the current ones.
    ArchiveValue rootValue() const;
    QByteArray archivedData() const;
    // Writes the archive to path whole and atomically; see KeyedArchiver::archiveRootObject.
    bool write(const QString& path, QString* error = nullptr) const;

    // Nothing when the file is missing or not a keyed archive of a dictionary. Entries of the
    // wrong kind are skipped (list elements) or read as missing.
    static std::optional<ProjectFile> read(const QString& path);
    // Why read() refuses the file, in words for the operator; empty when it would not.
    static QString whyUnreadable(const QString& path);

    // Whether the file was written before cues kept their per-track content: no product or
    // no version, or the old product with an integral version below the new cue format.
    bool isOldCueFormat() const;
};
