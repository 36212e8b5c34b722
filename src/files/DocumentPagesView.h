#pragma once

#include "platform/uikit/View.h"

#include <QImage>
#include <QRect>

#include <map>
#include <vector>

// The scrolled content of the document viewer: each page's picture stretched into its frame,
// white where a page has none yet.
class DocumentPagesView : public View {
    Q_OBJECT
public:
    // frames and pictures (by position in frames) belong to the viewer and outlive this view.
    DocumentPagesView(const std::vector<QRect>& frames, const std::map<int, QImage>& pictures, QWidget* parent);

protected:
    void draw(QPainter& painter) override;

private:
    const std::vector<QRect>& frames_;
    const std::map<int, QImage>& pictures_;
};
