#pragma once

#include "platform/uikit/ViewController.h"

#include <QString>

class ScrollView;

// A read-only viewer: the document's pages one below the other on white, scaled to the
// screen's width, scrolling vertically. A document that cannot be shown leaves it white.
class DocumentViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kPageGap = 8;

    explicit DocumentViewController(QObject* parent = nullptr);

    QString documentPath() const { return documentPath_; }
    void loadDocumentPath(const QString& path);
    ScrollView* webView() const { return webView_; }
    int pageCount() const { return pageCount_; }

protected:
    void loadView() override;

private:
    void layoutPages();

    QString documentPath_;
    ScrollView* webView_ = nullptr;
    int pageCount_ = 0;
};
