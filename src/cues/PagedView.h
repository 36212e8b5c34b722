#pragma once

#include "platform/uikit/View.h"

#include <QPointer>

class Image;
class PagePicture;

// One page of the cue pages: the pads of the page it shows. While the pages slide it may show
// a picture of itself in their place, the pads' cursors live above it.
class PagedView : public View {
    Q_OBJECT
public:
    using View::View;

    int page() const { return page_; }
    void setPage(int page) { page_ = page; }

    // `shelf`: the opaque pattern the pages stand on.
    void showPicture(const Image& shelf);
    void dropPicture();
    bool showsPicture() const { return !picture_.isNull(); }

private:
    int page_ = 0;
    QPointer<PagePicture> picture_;
};
