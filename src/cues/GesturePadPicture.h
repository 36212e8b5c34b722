#pragma once

#include "platform/foundation/DataHome.h"
#include "show/QTXOstrellaCue.h"

#include <QImage>
#include <QString>

// The picture the gesture pad shows for a cue: a small square thumbnail of the cue's own
// picture, made once and kept beside the others, or the picture of the cue's type.
class GesturePadPicture {
public:
    // The thumbnail keeps its small name, but is made a little larger so that it stays sharp.
    static constexpr int kSide = 72;
    static constexpr char kSquare64[] = "_64sq.jpg";

    explicit GesturePadPicture(const DataHome& home);

    // A cue whose picture file is gone loses its picture (its path becomes empty) and shows its
    // type's picture. Null when there is nothing to show.
    QImage forCue(QTXOstrellaCue& cue) const;
    // The picture of a cue without one of its own; empty for types that have none.
    static QString resourceName(const QTXOstrellaCue& cue);

private:
    DataHome home_;
};
