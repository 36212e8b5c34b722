#pragma once

#include "show/ShowTypes.h"

#include <QString>

// What a row of the tracks list shows for a track or a group: its name, its value (level,
// X / Y, or a group's track count) and its image; a blacked-out track is dimmed.
struct TrackListRowContent {
    static constexpr QLatin1String kGroupImage{"button_icon_open_grey.png"};

    QString name;
    QString value;
    QString imageName;
    bool dimmed = false;
    bool isGroup = false;

    // Values raw (0..255) or in percent; nothing for an entry that is neither.
    static std::optional<TrackListRowContent> of(const TrackItem& item, bool raw);
};
