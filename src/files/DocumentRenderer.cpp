#include "files/DocumentRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>

#include <memory>
#include <poppler-qt6.h>

namespace {
constexpr double kPointsPerInch = 72.0;
constexpr int kTextMargin = 20;
// A page is never drawn taller than this, whatever its proportions.
constexpr int kMaximumPageHeight = 20000;

QImage scaledToWidth(const QImage& image, int width)
{
    return image.isNull() ? image : image.scaledToWidth(width, Qt::SmoothTransformation);
}
} // namespace

std::vector<QImage> DocumentRenderer::render(const QString& path, int width)
{
    if (width <= 0 || !QFileInfo(path).isFile())
        return {};
    if (QFileInfo(path).suffix().compare("pdf", Qt::CaseInsensitive) == 0)
        return renderPDF(path, width);
    QImageReader reader(path);
    if (reader.canRead()) {
        const QImage picture = scaledToWidth(reader.read(), width);
        return picture.isNull() ? std::vector<QImage>() : std::vector<QImage>{picture};
    }
    return renderText(path, width);
}

std::vector<QImage> DocumentRenderer::renderPDF(const QString& path, int width)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked())
        return {};
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    std::vector<QImage> pages;
    for (int index = 0; index < std::min(document->numPages(), kMaximumPages); ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (!page || page->pageSizeF().width() <= 0)
            continue;
        const QSizeF points = page->pageSizeF();
        const double dpi = width / points.width() * kPointsPerInch;
        if (points.height() / kPointsPerInch * dpi > kMaximumPageHeight)
            continue;
        QImage image = page->renderToImage(dpi, dpi);
        if (!image.isNull())
            pages.push_back(std::move(image));
    }
    return pages;
}

// Anything else is shown as plain text, when it reads as such.
std::vector<QImage> DocumentRenderer::renderText(const QString& path, int width)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumTextBytes)
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return {};
    QTextDocument text;
    text.setPlainText(QString::fromUtf8(bytes));
    text.setTextWidth(width - 2 * kTextMargin);
    const int height = std::min(int(text.size().height()) + 2 * kTextMargin, kMaximumPageHeight);
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.translate(kTextMargin, kTextMargin);
    text.drawContents(&painter);
    return {page};
}
