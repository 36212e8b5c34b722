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

    // A cue whose picture cannot be shown (its file gone) shows its type's picture and keeps
    // its picture reference, as everywhere else. Null when there is nothing to show.
    QImage forCue(const QTXOstrellaCue& cue) const;
    // The picture of a cue without one of its own; empty for types that have none.
    static QString resourceName(const QTXOstrellaCue& cue);

private:
    DataHome home_;
};
