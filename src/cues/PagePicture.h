#pragma once

#include "platform/uikit/View.h"

#include <QPixmap>
#include <QRegion>

class Image;

// A page of the cue pages drawn once, its shelf and pads, standing over the page while the
// pages slide: opaque, so the pads under it are not painted, and a frame of the slide paints
// this one view where the strip coming into view would paint every widget of the pads it
// crosses. The pads' cursors stand above it and stay live.
class PagePicture : public View {
    Q_OBJECT
public:
    // `shelf`: the opaque pattern the pages stand on, fixed to the pages' own coordinates.
    PagePicture(QWidget* page, const Image& shelf);

protected:
    void draw(QPainter& painter) override;

private:
    void paintPage(QWidget& page, const Image& shelf);
    QRegion placesOfLiveViews(const QWidget& page) const;

    QPixmap picture_;
};
