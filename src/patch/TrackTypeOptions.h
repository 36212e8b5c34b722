#pragma once

#include "patch/PatchNumberEntry.h"
#include "show/ShowTypes.h"

#include <QString>

#include <array>

// What the track type panel and its colour mode list change on a track, and what they tell
// the cues and the output: a new fixture type (the cues gain or lose their X/Y and colour
// entries), fine X/Y control, the colour mode and the level range.
class TrackTypeOptions {
public:
    static constexpr int kTypeRows = 3;
    static constexpr QLatin1String kTypeChangedKey{"tracktypechanged"};

    // The fixture type of a row of the Type section: custom, colour changer, X/Y, sound.
    static int fixtureTypeForRow(int row);
    // Whether the row carries the check mark for the track's fixture type.
    static bool rowMatches(int row, int fixtureType);

    // Stores the row's fixture type and posts the cue notifications for the change (with the
    // track), then the three closing ones.
    static void chooseType(const TrackPtr& track, int row);
    static void toggleFineControl(const TrackPtr& track, bool on);
    static void setColorMode(const TrackPtr& track, int mode);

    // Both range fields are checked, whichever was edited; a refusal changes nothing and may
    // correct the edited field's text. On success the level is brought into the range.
    struct RangeCommit {
        bool accepted = false;
        std::optional<QString> correctedText;
    };
    static RangeCommit commitRange(const TrackPtr& track, const QString& loText, const QString& hiText, bool editedLo);

    // The X/Y range rows, in row order: X low, X high, Y low, Y high. They show the track's
    // ranges (kept in percent) on the fixture type's full scale: 255, or 65535 for fine X/Y.
    enum XYRangeField { XLo, XHi, YLo, YHi };
    using XYRangeTexts = std::array<QString, 4>;
    static int xyFullScale(int fixtureType);
    static int xyDigitLimit(int fixtureType);
    static XYRangeTexts xyRangeTexts(const QTXOstrellaOutTrack& track);
    // The edited field decides; on success all four are stored and the position is brought
    // into the new ranges.
    static RangeCommit commitXYRange(const TrackPtr& track, const XYRangeTexts& texts, XYRangeField edited);

private:
    static void postClosing();
};
