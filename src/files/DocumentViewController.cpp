#include "files/DocumentViewController.h"

#include "files/DocumentRenderer.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ScrollView.h"

DocumentViewController::DocumentViewController(QObject* parent)
    : ViewController(parent)
{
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
    documentPath_ = path;
    layoutPages();
    webView_->show();
}

void DocumentViewController::layoutPages()
{
    const std::vector<QImage> pages = DocumentRenderer::render(documentPath_, webView_->width());
    pageCount_ = int(pages.size());
    int y = 0;
    for (const QImage& page : pages) {
        auto* pageView = new ImageView(Image(page), webView_->contentView());
        pageView->setGeometry(QRect(QPoint(0, y), page.size()));
        pageView->show();
        y += page.height() + kPageGap;
    }
    webView_->setContentSize(QSize(webView_->width(), std::max(y - kPageGap, 0)));
}
