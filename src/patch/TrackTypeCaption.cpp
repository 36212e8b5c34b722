/*
 * Turns a fixture type number into a localized caption by choosing a text key in a switch and
 * looking it up at the end.
 */
#include "patch/TrackTypeCaption.h"

#include "platform/foundation/LocalizedStrings.h"
#include "show/QTXOstrellaOutTrack.h"

std::optional<QString> TrackTypeCaption::forFixtureType(int fixtureType)
{
    QString key;
    switch (fixtureType) {
    case QTXOstrellaOutTrack::Intensity:
        key = QStringLiteral("Custom Layout");
        break;
    case QTXOstrellaOutTrack::ColorChanger:
        key = QStringLiteral("Color Changer");
        break;
    case QTXOstrellaOutTrack::XY8Bit:
    case QTXOstrellaOutTrack::XY16Bit:
        key = QStringLiteral("XY Control");
        break;
    case QTXOstrellaOutTrack::SoundControl:
        key = QStringLiteral("Sound Control");
        break;
    default:
        // Returns before the lookup, so a type not listed above gives no caption rather than an
        // empty one.
        return std::nullopt;
    }
    return LocalizedStrings::localizedString(key);
}
