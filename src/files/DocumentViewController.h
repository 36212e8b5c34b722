#pragma once

#include "platform/uikit/ViewController.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class DocumentPageRenderer;
class DocumentPagesView;
class Label;
class ScrollView;

// A read-only viewer: the document's pages one below the other on white, scaled to the
// screen's width, scrolling vertically. Only the pages in view and a few around are drawn, on
// a thread of their own, and only those are kept; a page is white until its picture comes.
// When the viewer changes width the pages are laid out and drawn again. A document that
// cannot be shown (missing, damaged, locked) says so in the middle of the white viewer.
class DocumentViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kPageGap = 8;
    static constexpr QLatin1String kCannotShowText{"This document cannot be shown."};
    // Pages drawn and kept beyond each edge of the view.
    static constexpr int kPagesAroundView = 2;

    explicit DocumentViewController(QObject* parent = nullptr);
    ~DocumentViewController() override;

    QString documentPath() const { return documentPath_; }
    void loadDocumentPath(const QString& path);
    ScrollView* webView() const;
    int pageCount() const { return int(pageFrames_.size()); }
    // Where each page lies in the scrolled content.
    const std::vector<QRect>& pageFrames() const { return pageFrames_; }
    // The pages whose pictures are held now, by index.
    const std::map<int, QImage>& drawnPages() const { return drawnPages_; }
    // The note shown over a document without pages to show.
    Label* cannotShowNote() const { return cannotShowNote_; }

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PagesNearView {
        int firstInView;
        int lowest;
        int highest;
    };
    void layoutPages();
    // The first page in view and the pages kept around the view; nothing when none is in view.
    std::optional<PagesNearView> pagesNearView() const;
    // Keeps the pictures of the pages near the view, drops the others and asks for the missing.
    void followView();
    void pageDrawn(int page, int width, const QImage& picture);

    QString documentPath_;
    // Gone with the view, which may go before this controller.
    QPointer<ScrollView> webView_;
    DocumentPagesView* pagesView_ = nullptr;
    Label* cannotShowNote_ = nullptr;
    // Document page indices of the pages shown (pages left out have none).
    std::vector<int> shownPages_;
    std::vector<QRect> pageFrames_;
    std::map<int, QImage> drawnPages_;
    int laidOutWidth_ = 0;
    std::unique_ptr<DocumentPageRenderer> renderer_;
};
