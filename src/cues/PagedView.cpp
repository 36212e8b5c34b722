/*
 * Lays a PagePicture over the page's pads, raises their cursor views back above it, and deletes it
 * again; picture_ tells which state holds.
 */
#include "cues/PagedView.h"

#include "cues/CueCursorView.h"
#include "cues/CueSceneDetailView.h"
#include "cues/PagePicture.h"

void PagedView::showPicture(const Image& shelf)
{
    if (picture_)
        return;
    picture_ = new PagePicture(this, shelf);
    picture_->raise();
    for (QObject* child : children()) {
        if (auto* pad = qobject_cast<CueSceneDetailView*>(child))
            pad->cursorView()->raise();
    }
    picture_->show();
}

void PagedView::dropPicture()
{
    delete picture_;
}
