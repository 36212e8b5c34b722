/*
 * Turns one entry of the track list into the texts and image of its row. A group is tried first,
 * then a track; a null entry or one of another type fails both casts and gives no content. Numbers
 * are formatted by TrackValueDisplay according to the raw flag the caller passes in.
 */
#include "mixer/TrackListRowContent.h"

#include "mixer/TrackValueDisplay.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"

namespace {
constexpr float kDefaultXY = 50.0f;

QString imageBase(int fixtureType)
{
    switch (fixtureType) {
    case QTXOstrellaOutTrack::ColorChanger:
        return QStringLiteral("track_colorchanger");
    case QTXOstrellaOutTrack::XY8Bit:
    case QTXOstrellaOutTrack::XY16Bit:
        return QStringLiteral("track_xy");
    default:
        return QStringLiteral("track_standard");
    }
}
} // namespace

std::optional<TrackListRowContent> TrackListRowContent::of(const TrackItem& item, bool raw)
{
    if (auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item)) {
        const int count = group->tracks() ? int(group->tracks()->size()) : 0;
        return TrackListRowContent{group->name().value_or(QString()), QString::number(count), kGroupImage, false, true};
    }
    auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item);
    if (!track)
        return std::nullopt;
    const int type = track->fixtureType().value_or(QTXOstrellaOutTrack::Intensity);
    const bool xy = type == QTXOstrellaOutTrack::XY8Bit || type == QTXOstrellaOutTrack::XY16Bit;
    TrackListRowContent row;
    row.name = track->name().value_or(QString());
    // An axis without a value counts as 50 percent, which reads 50 in percent and 128 in raw form
    // (127.5 rounded to even). A missing level counts as 0.
    row.value = xy ? TrackValueDisplay::xyText(
                    track->xroughPower().value_or(kDefaultXY), track->yroughPower().value_or(kDefaultXY), raw)
                   : TrackValueDisplay::levelText(track->power().value_or(0.0f), raw);
    row.dimmed = track->isBlackout();
    row.imageName = imageBase(type) + (row.dimmed ? QStringLiteral("_fade.png") : QStringLiteral(".png"));
    return row;
}
