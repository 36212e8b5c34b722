/*
 * Serves row thumbnails from a per-row cache and turns to the picture files on a miss. A
 * notification observer, tied to this object's lifetime, swaps in an empty cache.
 */
#include "cues/StackRowPictures.h"

#include "platform/foundation/DataHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

StackRowPictures::StackRowPictures()
    : pictures_(DataHome::standard())
{
    NotificationCenter::defaultCenter().addObserver(
        NotificationName::UpdateStacksImageCache, nullptr, [this] { resetImageCache(); }, this);
}

StackRowPictures::~StackRowPictures()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void StackRowPictures::resetImageCache()
{
    imageCache_ = DataCache<Entry>(kCacheCapacity);
}

Image StackRowPictures::pictureForRow(int row, const CuePtr& cue)
{
    if (!cue)
        return {};
    const QString picture = cue->assignedPicturePath().value_or(QString());
    // The row number alone is no proof of a hit: after a move, row 3 may hold another cue, so cue
    // and picture path must both match.
    if (const auto cached = imageCache_.objectForKey(row);
        cached && cached->cue == cue.get() && cached->picture == picture)
        return Image(cached->thumbnail);
    const QImage thumbnail
        = pictures_.squareThumbnail(*cue, CuePictureFiles::kStackRowSide, CuePictureFiles::kSquare72);
    // A failed thumbnail is not cached, so the next request tries the files again.
    if (thumbnail.isNull())
        return {};
    imageCache_.setObject({cue.get(), picture, thumbnail}, row);
    return Image(thumbnail);
}
