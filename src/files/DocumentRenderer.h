#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

namespace Poppler {
class Document;
}

// Draws the pages of one document file, one at a time, scaled to a width: PDF pages, a
// picture file, or plain text laid out on one long page. A file that is missing or cannot be
// read has no pages (the viewer then stays white). Not shared between threads: each thread
// that draws opens the file itself.
class DocumentRenderer {
public:
    // More pages than this are not shown, so that the layout of a huge document stays small.
    static constexpr int kMaximumPages = 500;
    static constexpr qint64 kMaximumTextBytes = 4 * 1024 * 1024;
    // A page taller than this at the width is left out, whatever its proportions.
    static constexpr int kMaximumPageHeight = 20000;
    // The most pixels one page's picture has; a bigger page is drawn coarser and stretched.
    static constexpr qint64 kMaximumPagePixels = 2'000'000;

    explicit DocumentRenderer(const QString& path);
    ~DocumentRenderer();
    DocumentRenderer(const DocumentRenderer&) = delete;
    DocumentRenderer& operator=(const DocumentRenderer&) = delete;

    int pageCount() const;
    // The page's size on screen at the width; empty for a page that is left out.
    QSize pageSize(int index, int width) const;
    // The page drawn for that size, within kMaximumPagePixels; null when it cannot be drawn.
    QImage renderPage(int index, int width) const;

private:
    QImage renderPDFPage(int index, QSize size) const;
    QImage renderText(QSize size) const;
    int textHeight(int width) const;

    std::unique_ptr<Poppler::Document> pdf_;
    // Page sizes in points.
    std::vector<QSizeF> pdfPages_;
    QImage picture_;
    QString text_;
};
