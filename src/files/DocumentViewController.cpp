/*
 * Lays a document's pages out in a scroll view and keeps pictures for those near the visible part.
 * loadDocumentPath() builds the views and the drawing thread; layoutPages() then measures the
 * pages and followView() asks for pictures. Scrolling runs followView() again, a change of width
 * the whole layout. Pictures come back through pageDrawn(), which drops those that no longer fit.
 * The drawing thread counts pages by document index, while pageFrames_ and drawnPages_ go by
 * position among the shown pages; shownPages_ translates between the two.
 */
#include "files/DocumentViewController.h"

#include "files/DocumentPageRenderer.h"
#include "files/DocumentPagesView.h"
#include "files/DocumentRenderer.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

#include <QEvent>

#include <algorithm>

namespace {
constexpr int kNoteFontSize = 18;
const QColor kNoteColour(Qt::darkGray);
} // namespace

DocumentViewController::DocumentViewController(QObject* parent)
    : ViewController(parent)
{
}

// The drawing thread stops before the pages it would deliver to go.
DocumentViewController::~DocumentViewController()
{
    renderer_.reset();
}

ScrollView* DocumentViewController::webView() const
{
    return webView_.data();
}

void DocumentViewController::loadView()
{
    auto* root = new View(QRect(0, 0, 1024, 724));
    root->setBackgroundColor(Qt::white);
    root->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    setView(root);
}

void DocumentViewController::loadDocumentPath(const QString& path)
{
    View* root = view();
    webView_ = new ScrollView(root->rect(), root);
    webView_->setBackgroundColor(Qt::white);
    webView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    // Reads pageFrames_ and drawnPages_ by reference, so later layouts change both in place.
    pagesView_ = new DocumentPagesView(pageFrames_, drawnPages_, webView_->contentView());
    documentPath_ = path;
    // Made before layoutPages(), whose followView() already asks it for pages.
    renderer_ = std::make_unique<DocumentPageRenderer>(
        path, [this](int page, int width, const QImage& picture) { pageDrawn(page, width, picture); });
    layoutPages();
    connect(webView_, &ScrollView::didScroll, this, &DocumentViewController::followView);
    // No page is drawn for a view that has gone.
    connect(webView_, &QObject::destroyed, this, [this] { renderer_.reset(); });
    webView_->installEventFilter(this);
    webView_->show();
    cannotShowNote_ = new Label(root->rect(), root);
    cannotShowNote_->setText(LocalizedStrings::localizedString(kCannotShowText));
    cannotShowNote_->setFont(Fonts::system(kNoteFontSize));
    cannotShowNote_->setTextColor(kNoteColour);
    cannotShowNote_->setTextAlignment(Qt::AlignCenter);
    cannotShowNote_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    cannotShowNote_->setVisible(shownPages_.empty());
}

bool DocumentViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: events of the scroll view's own destruction pass here too.
    if (event->type() == QEvent::Resize && watched == webView_ && webView_->width() != laidOutWidth_)
        layoutPages();
    return ViewController::eventFilter(watched, event);
}

// Only the page sizes are read here; the pictures come from the drawing thread.
void DocumentViewController::layoutPages()
{
    laidOutWidth_ = webView_->width();
    shownPages_.clear();
    pageFrames_.clear();
    // The pictures are keyed by position and drawn for the old width, so none is carried over.
    drawnPages_.clear();
    const DocumentRenderer document(documentPath_);
    int y = 0;
    for (int index = 0; index < document.pageCount(); ++index) {
        const QSize size = document.pageSize(index, laidOutWidth_);
        // With page 1 of four left out, shownPages_ holds 0, 2, 3, and document page 2 has
        // position 1.
        if (size.isEmpty())
            continue;
        shownPages_.push_back(index);
        pageFrames_.emplace_back(QPoint(0, y), size);
        y += size.height() + kPageGap;
    }
    // The gap after the last page is taken off: two pages 1325 high leave y at 2666 and a content
    // height of 2658. Without pages y is 0, and the lower bound turns -8 into 0.
    const QSize content(laidOutWidth_, std::max(y - kPageGap, 0));
    webView_->setContentSize(content);
    pagesView_->setGeometry(QRect(QPoint(0, 0), content));
    pagesView_->show();
    followView();
}

std::optional<DocumentViewController::PagesNearView> DocumentViewController::pagesNearView() const
{
    const QRect visible(webView_->contentOffset(), webView_->size());
    const auto inView = [&visible](const QRect& frame) { return frame.intersects(visible); };
    const auto first = std::find_if(pageFrames_.begin(), pageFrames_.end(), inView);
    if (first == pageFrames_.end())
        return std::nullopt;
    // The frames run from top to bottom, so those in view are adjacent and the search can stop at
    // the first one outside. With positions 3 and 4 of ten in view, last points at 5 and the range
    // kept is 1 to 6.
    const auto last = std::find_if_not(first, pageFrames_.end(), inView);
    const int firstInView = int(first - pageFrames_.begin());
    return PagesNearView{firstInView, std::max(firstInView - kPagesAroundView, 0),
        std::min(int(last - pageFrames_.begin()) - 1 + kPagesAroundView, pageCount() - 1)};
}

void DocumentViewController::followView()
{
    // With no page in view every picture is dropped and an empty list is sent, which clears the
    // requests still waiting.
    const auto near = pagesNearView();
    std::erase_if(drawnPages_,
        [&near](const auto& drawn) { return !near || drawn.first < near->lowest || drawn.first > near->highest; });
    // The pages in view first, then those above them.
    std::vector<int> missing;
    const auto addMissing = [&](int page) {
        if (!drawnPages_.count(page))
            missing.push_back(shownPages_[size_t(page)]);
    };
    // With 3 and 4 in view and 1 to 6 kept, the pages are asked for in the order 3, 4, 5, 6, 2, 1.
    for (int page = near ? near->firstInView : 0; near && page <= near->highest; ++page)
        addMissing(page);
    for (int page = near ? near->firstInView - 1 : -1; near && page >= near->lowest; --page)
        addMissing(page);
    renderer_->want(missing, laidOutWidth_);
    pagesView_->update();
}

void DocumentViewController::pageDrawn(int page, int width, const QImage& picture)
{
    // The binary search relies on layoutPages() filling shownPages_ in rising order. The width is
    // compared below because a picture asked for before a change of width can arrive after the new
    // layout.
    const auto shown = std::lower_bound(shownPages_.begin(), shownPages_.end(), page);
    if (!webView_ || width != laidOutWidth_ || picture.isNull() || shown == shownPages_.end() || *shown != page)
        return;
    const int position = int(shown - shownPages_.begin());
    // A page scrolled far away meanwhile is not kept.
    const auto near = pagesNearView();
    if (!near || position < near->lowest || position > near->highest)
        return;
    drawnPages_[position] = picture;
    pagesView_->update(pageFrames_[size_t(position)]);
}
