/*
 * Opens a file once, in the constructor, as a PDF, a picture or text, and answers sizes and
 * pictures from what was kept. The suffix alone decides for a PDF; other files are tried as a
 * picture and then as text. Whichever of pdf_, picture_ and text_ is filled steers pageCount(),
 * pageSize() and renderPage(). renderPage() asks pageSize() first, so a page left out of the
 * layout is not drawn either.
 */
#include "files/DocumentRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>

#include <cmath>
#include <poppler-qt6.h>

namespace {
constexpr double kPointsPerInch = 72.0;
constexpr int kTextMargin = 20;

// The picture's size for a page shown at size: the same, or smaller in proportion so that
// it holds no more than the bound.
QSize boundedPixels(QSize size)
{
    // Multiplied as doubles, so that large sizes cannot overflow an int. For 2000 by 4000 this is
    // 8,000,000, four times the bound: the scale is 0.5 and the picture 1000 by 2000.
    const double pixels = double(size.width()) * size.height();
    if (pixels <= DocumentRenderer::kMaximumPagePixels)
        return size;
    const double scale = std::sqrt(DocumentRenderer::kMaximumPagePixels / pixels);
    return QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
}

QString plainText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > DocumentRenderer::kMaximumTextBytes)
        return {};
    const QByteArray bytes = file.readAll();
    // A zero byte marks the file as binary, which then has no pages.
    return bytes.contains('\0') ? QString() : QString::fromUtf8(bytes);
}
} // namespace

DocumentRenderer::DocumentRenderer(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return;
    if (QFileInfo(path).suffix().compare("pdf", Qt::CaseInsensitive) == 0) {
        pdf_ = Poppler::Document::load(path);
        // A locked document leaves pdf_ set but pdfPages_ empty, so pageCount() is 0.
        if (!pdf_ || pdf_->isLocked())
            return;
        pdf_->setRenderHint(Poppler::Document::Antialiasing);
        pdf_->setRenderHint(Poppler::Document::TextAntialiasing);
        for (int index = 0; index < std::min(pdf_->numPages(), kMaximumPages); ++index) {
            const std::unique_ptr<Poppler::Page> page = pdf_->page(index);
            // A page that cannot be opened gets an empty size, so that positions in pdfPages_ stay
            // the document's page indices; pageSize() then leaves it out.
            pdfPages_.push_back(page ? page->pageSizeF() : QSizeF());
        }
        return;
    }
    QImageReader reader(path);
    if (reader.canRead())
        picture_ = reader.read();
    else
        text_ = plainText(path);
}

DocumentRenderer::~DocumentRenderer() = default;

int DocumentRenderer::pageCount() const
{
    if (pdf_)
        return int(pdfPages_.size());
    return picture_.isNull() && text_.isEmpty() ? 0 : 1;
}

QSize DocumentRenderer::pageSize(int index, int width) const
{
    if (width <= 0 || index < 0 || index >= pageCount())
        return {};
    QSizeF natural;
    if (pdf_)
        natural = pdfPages_[size_t(index)];
    else if (!picture_.isNull())
        natural = picture_.size();
    else
        return QSize(width, textHeight(width));
    if (natural.width() <= 0 || natural.height() <= 0)
        return {};
    // A page of 612 by 792 at width 1024 comes to 1325.18, so it is 1325 high.
    const double height = natural.height() * width / natural.width();
    return height > kMaximumPageHeight ? QSize() : QSize(width, std::max(1, int(std::lround(height))));
}

QImage DocumentRenderer::renderPage(int index, int width) const
{
    const QSize size = pageSize(index, width);
    if (size.isEmpty())
        return {};
    if (pdf_)
        return renderPDFPage(index, boundedPixels(size));
    if (!picture_.isNull())
        return picture_.scaled(boundedPixels(size), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return renderText(size);
}

QImage DocumentRenderer::renderPDFPage(int index, QSize size) const
{
    const std::unique_ptr<Poppler::Page> page = pdf_->page(index);
    if (!page)
        return {};
    // The enlargement times the points in an inch: 612 points drawn 1024 pixels wide need about
    // 120.5 dpi.
    const double dpi = size.width() / pdfPages_[size_t(index)].width() * kPointsPerInch;
    return page->renderToImage(dpi, dpi);
}

int DocumentRenderer::textHeight(int width) const
{
    QTextDocument text;
    text.setPlainText(text_);
    text.setTextWidth(width - 2 * kTextMargin);
    // Capped, not refused: text longer than the limit is cut off at the bottom, where a PDF page
    // or picture that tall is left out.
    return std::min(int(text.size().height()) + 2 * kTextMargin, kMaximumPageHeight);
}

QImage DocumentRenderer::renderText(QSize size) const
{
    const QSize pixels = boundedPixels(size);
    QImage page(pixels, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The text is laid out at the full width and shrunk by the painter, so its lines break where
    // textHeight() measured them.
    painter.scale(double(pixels.width()) / size.width(), double(pixels.height()) / size.height());
    painter.translate(kTextMargin, kTextMargin);
    QTextDocument text;
    text.setPlainText(text_);
    text.setTextWidth(size.width() - 2 * kTextMargin);
    text.drawContents(&painter, QRectF(QPointF(0, 0), QSizeF(size.width(), size.height())));
    return page;
}
