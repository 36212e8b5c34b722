#pragma once

#include "platform/foundation/LifetimeGuard.h"

#include <QImage>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class DocumentRenderer;

// Draws a document's pages on a thread of its own, so that a long or heavy document never
// holds up the window. The main thread names the pages it wants, nearest first; each picture
// reaches it through `delivered`, on the main thread. Pages asked for earlier and no longer
// wanted when their turn comes are skipped. When the system gives no thread, the pages are
// drawn on the caller's: slower to show, but shown.
class DocumentPageRenderer {
public:
    using Delivery = std::function<void(int page, int width, const QImage& picture)>;

    DocumentPageRenderer(QString path, Delivery delivered);
    // Waits for the page being drawn, if any; nothing is delivered afterwards.
    ~DocumentPageRenderer();
    DocumentPageRenderer(const DocumentPageRenderer&) = delete;
    DocumentPageRenderer& operator=(const DocumentPageRenderer&) = delete;

    // Replaces the pages waiting to be drawn.
    void want(const std::vector<int>& pages, int width);

private:
    struct Request {
        int page;
        int width;
    };
    void run();
    void draw(const DocumentRenderer& renderer, Request request);

    const QString path_;
    Delivery delivered_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> waiting_;
    bool stopping_ = false;
    LifetimeGuard lifetime_;
    std::thread thread_;
};
