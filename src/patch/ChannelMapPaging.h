#pragma once

#include <QString>

#include <optional>

class QTXOstrellaOutTrack;

// The channel map editor's paging over its 30-box grid, whose start channel the track keeps,
// and the check of its two panel fields (a channel or count of 1 to 512, three digits).
class ChannelMapPaging {
public:
    static constexpr int kPage = 30;
    static constexpr int kNumberOfChannels = 512;
    static constexpr int kMaxDigits = 3;

    enum class Step { Forward, Backward, WipeRight, WipeLeft };
    // The grid start after a step; a wipe at either end stays put.
    static int stepped(int gridStart, Step step);
    // Steps the track's grid start and returns it.
    static int step(QTXOstrellaOutTrack& track, Step step);

    struct FieldCheck {
        bool accepted;
        // The text the field keeps after a refusal: cut to three characters.
        QString text;
    };
    static FieldCheck checkField(const QString& text);
};
