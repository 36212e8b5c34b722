#include "TestHome.h"
#include "WaitUntil.h"
#include "files/DocumentRenderer.h"
#include "files/DocumentViewController.h"
#include "platform/foundation/ThreadSanitizer.h"
#include "platform/foundation/ThreadStart.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

// The document viewer with a long PDF: opening it draws nothing on the main thread, only the
// pages near the view are drawn and kept, within a bound of pixels, and a new width lays the
// pages out and draws them again.
namespace {
constexpr int kPages = 300;

// A first page three times as tall as wide, then upright A4 pages, each with its number.
QString longDocument()
{
    const QString path = TestHome::path() + "/Long.pdf";
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(200, 600), QPageSize::Point));
    QPainter painter(&writer);
    for (int page = 0; page < kPages; ++page) {
        if (page == 1)
            writer.setPageSize(QPageSize(QPageSize::A4));
        if (page > 0)
            writer.newPage();
        painter.drawText(100, 100, QString::number(page + 1));
    }
    return path;
}

// The positions of the pages in view.
std::pair<int, int> pagesInView(const DocumentViewController& viewer)
{
    const QRect visible(viewer.webView()->contentOffset(), viewer.webView()->size());
    int first = -1;
    int last = -1;
    for (int page = 0; page < viewer.pageCount(); ++page) {
        if (viewer.pageFrames()[size_t(page)].intersects(visible)) {
            first = first < 0 ? page : first;
            last = page;
        }
    }
    return {first, last};
}

// Waits until every page in view is drawn at the viewer's width; then no page far from the
// view is held, and no picture is over the bound.
void expectOnlyThePagesNearTheView(const DocumentViewController& viewer)
{
    const auto [first, last] = pagesInView(viewer);
    ASSERT_GE(first, 0);
    const int width = viewer.webView()->width();
    EXPECT_TRUE(waitUntil([&] {
        for (int page = first; page <= last; ++page) {
            const auto drawn = viewer.drawnPages().find(page);
            if (drawn == viewer.drawnPages().end() || viewer.pageFrames()[size_t(page)].width() != width)
                return false;
        }
        return true;
    })) << "pages "
        << first << " to " << last << " drawn";
    for (const auto& [page, picture] : viewer.drawnPages()) {
        EXPECT_GE(page, first - DocumentViewController::kPagesAroundView);
        EXPECT_LE(page, last + DocumentViewController::kPagesAroundView);
        EXPECT_LE(qint64(picture.width()) * picture.height(), DocumentRenderer::kMaximumPagePixels) << page;
    }
}
} // namespace

TEST(DocumentViewerTest, ALongDocumentIsDrawnAPageAtATimeNearTheViewOffTheMainThread)
{
    TestHome::reset();
    const QString path = longDocument();
    DocumentViewController viewer;
    viewer.view()->show();
    viewer.loadDocumentPath(path);
    ASSERT_EQ(viewer.pageCount(), kPages);
    EXPECT_TRUE(viewer.drawnPages().empty()) << "opening draws nothing on the main thread";
    const QRect tall = viewer.pageFrames()[0];
    EXPECT_EQ(tall.size(), QSize(viewer.webView()->width(), 3 * viewer.webView()->width()));
    expectOnlyThePagesNearTheView(viewer);
    EXPECT_LT(viewer.drawnPages().at(0).width(), tall.width()) << "the tall page is drawn coarser";

    viewer.webView()->setContentOffset(QPoint(0, viewer.pageFrames()[kPages / 2].y()));
    expectOnlyThePagesNearTheView(viewer);
    EXPECT_FALSE(viewer.drawnPages().count(0)) << "the first pages are let go";

    viewer.view()->resize(600, viewer.view()->height());
    QCoreApplication::processEvents();
    ASSERT_EQ(viewer.webView()->width(), 600);
    EXPECT_EQ(viewer.pageFrames()[1].size(), QSize(600, viewer.pageFrames()[1].height()));
    expectOnlyThePagesNearTheView(viewer);
    for (const auto& [page, picture] : viewer.drawnPages())
        EXPECT_TRUE(page == 0 || picture.width() == 600) << "page " << page << " drawn again at the new width";
}

// Without a thread of its own the viewer draws the pages near the view all the same.
TEST(DocumentViewerTest, WithoutItsThreadTheViewerDrawsThePagesNearTheViewItself)
{
#ifdef OSTRELLA_THREAD_SANITIZER
    // Drawn on this thread, the pages are scaled by Qt's own thread pool, whose hand-offs lie in
    // uninstrumented Qt code; the sanitizer build of every other test covers our threads.
    GTEST_SKIP() << "Qt's image scaling pool is not instrumented";
#endif
    TestHome::reset();
    const QString path = longDocument();
    const ThreadStart::RefusalForTesting refusal;
    DocumentViewController viewer;
    viewer.view()->show();
    viewer.loadDocumentPath(path);
    ASSERT_EQ(viewer.pageCount(), kPages);
    expectOnlyThePagesNearTheView(viewer);
}

// A document without a page to show says so in the viewer, which was left blank white as if
// the pages were still to come; one that shows keeps the note away.
TEST(DocumentViewerTest, ADocumentThatCannotBeShownSaysSo)
{
    TestHome::reset();
    const QString whole = TestHome::path() + "/Plot.pdf";
    {
        QPdfWriter writer(whole);
        QPainter painter(&writer);
        painter.drawText(100, 100, "Plot");
    }
    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const auto written = [](const char* name, const QByteArray& content) {
        const QString path = TestHome::path() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    };
    const struct {
        const char* what;
        QString path;
        bool shown;
    } cases[] = {
        {"a whole document", whole, true},
        {"a damaged document", written("Damaged.pdf", "%PDF-1.4 not really"), false},
        {"a document cut short", written("Short.pdf", bytes.left(64)), false},
        {"a missing document", TestHome::path() + "/Missing.pdf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentViewController viewer;
        viewer.view()->show();
        viewer.loadDocumentPath(c.path);
        EXPECT_EQ(viewer.pageCount() > 0, c.shown);
        ASSERT_NE(viewer.cannotShowNote(), nullptr);
        EXPECT_EQ(viewer.cannotShowNote()->isVisibleTo(viewer.view()), !c.shown);
        EXPECT_EQ(viewer.cannotShowNote()->text(), DocumentViewController::kCannotShowText);
    }
}
