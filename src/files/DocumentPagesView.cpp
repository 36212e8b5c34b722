/*
 * Paints the pictures held at the moment of each draw, reading the viewer's frames and pictures
 * through references, so a change there shows at the next repaint.
 */
#include "files/DocumentPagesView.h"

#include <QPainter>

DocumentPagesView::DocumentPagesView(
    const std::vector<QRect>& frames, const std::map<int, QImage>& pictures, QWidget* parent)
    : View(parent)
    , frames_(frames)
    , pictures_(pictures)
{
    setBackgroundColor(Qt::white);
}

void DocumentPagesView::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& [page, picture] : pictures_) {
        if (page < int(frames_.size()))
            painter.drawImage(frames_[size_t(page)], picture);
    }
}
