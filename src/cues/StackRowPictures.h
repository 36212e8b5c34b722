#pragma once

#include "cues/CuePictureFiles.h"
#include "cues/DataCache.h"
#include "platform/uikit/Image.h"

#include <QObject>

// The pictures of a stack list's rows: each row's cue shows its 72-point thumbnail, rebuilt
// from the picture when missing. Decoded thumbnails are kept per row in a small cache, which a
// changed picture ("UpdateStacksImageCache") empties; an entry counts only for the cue it was
// made for, so rows that move never show another cue's picture.
class StackRowPictures : public QObject {
    Q_OBJECT
public:
    static constexpr int kCacheCapacity = 24;

    StackRowPictures();
    ~StackRowPictures() override;

    // Empty when the cue has no readable picture: the row shows its own default.
    Image pictureForRow(int row, const CuePtr& cue);
    // Rows were moved, added or removed: the cache is keyed by row.
    void resetImageCache();

private:
    struct Entry {
        const QTXOstrellaCue* cue;
        QString picture;
        QImage thumbnail;
    };

    CuePictureFiles pictures_;
    DataCache<Entry> imageCache_{kCacheCapacity};
};
