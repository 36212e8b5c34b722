#pragma once

#include "platform/uikit/View.h"

// One page of the cue pages: the pads of the page it shows.
class PagedView : public View {
    Q_OBJECT
public:
    using View::View;

    int page() const { return page_; }
    void setPage(int page) { page_ = page; }

private:
    int page_ = 0;
};
