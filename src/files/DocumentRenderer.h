#pragma once

#include <QImage>
#include <QString>

#include <vector>

// Turns a document file into the pictures of its pages, scaled to a width: PDF pages, a
// picture file, or plain text laid out on one long page. A file that is missing or cannot
// be read gives no pages (the viewer then stays white).
class DocumentRenderer {
public:
    // More pages than this are not drawn, so that a huge document cannot exhaust memory.
    static constexpr int kMaximumPages = 500;
    static constexpr qint64 kMaximumTextBytes = 4 * 1024 * 1024;

    static std::vector<QImage> render(const QString& path, int width);

private:
    static std::vector<QImage> renderPDF(const QString& path, int width);
    static std::vector<QImage> renderText(const QString& path, int width);
};
