/*
 * Chooses a cue's picture in two steps: its own square thumbnail, or else a bundled picture named
 * by the cue's type.
 */
#include "cues/GesturePadPicture.h"

#include "cues/CuePictureFiles.h"
#include "platform/uikit/Image.h"

GesturePadPicture::GesturePadPicture(const DataHome& home)
    : home_(home)
{
}

QString GesturePadPicture::resourceName(const QTXOstrellaCue& cue)
{
    // A cue without a type counts as one made from tracks.
    switch (cue.cueType().value_or(QTXOstrellaCue::FromTracks)) {
    case QTXOstrellaCue::FromTracks:
    case QTXOstrellaCue::Frozen:
        return QStringLiteral("coverflow_tracks_64.png");
    case QTXOstrellaCue::FromDMXInput:
    case QTXOstrellaCue::VisualizerData:
        return QStringLiteral("coverflow_input_64.png");
    default:
        return {};
    }
}

QImage GesturePadPicture::forCue(const QTXOstrellaCue& cue) const
{
    const QImage own = CuePictureFiles(home_).squareThumbnail(cue, kSide, kSquare64);
    if (!own.isNull())
        return own;
    const QString name = resourceName(cue);
    // A type without a bundled picture ends here as a null image, with no lookup under an empty
    // name.
    return name.isEmpty() ? QImage() : Image::named(name).pixels();
}
