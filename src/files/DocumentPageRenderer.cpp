/*
 * Hands page requests from the main thread to one drawing thread and the pictures back. want()
 * swaps the queue under mutex_ and wakes run(), which takes one request at a time and draws it
 * with the lock released. draw() then posts the picture to the main thread through lifetime_.
 * waiting_ and stopping_ are shared by both threads and touched only under mutex_.
 */
#include "files/DocumentPageRenderer.h"

#include "files/DocumentRenderer.h"
#include "platform/foundation/ThreadStart.h"

DocumentPageRenderer::DocumentPageRenderer(QString path, Delivery delivered)
    : path_(std::move(path))
    , delivered_(std::move(delivered))
    , thread_(ThreadStart::start("document pages", [this] { run(); }))
{
}

DocumentPageRenderer::~DocumentPageRenderer()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
    // Ended after the join, when the thread can post no more; the callbacks already posted hold a
    // bare this.
    lifetime_.end();
}

void DocumentPageRenderer::want(const std::vector<int>& pages, int width)
{
    if (!thread_.joinable()) {
        const DocumentRenderer renderer(path_);
        for (const int page : pages)
            draw(renderer, {page, width});
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        waiting_.clear();
        for (const int page : pages)
            waiting_.push_back({page, width});
    }
    wake_.notify_one();
}

// The document is opened here: its renderer is this thread's alone.
void DocumentPageRenderer::run()
{
    const DocumentRenderer renderer(path_);
    for (;;) {
        Request request{};
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            // Tested before the queue is read, so a stop abandons the pages still waiting.
            if (stopping_)
                return;
            request = waiting_.front();
            waiting_.pop_front();
        }
        draw(renderer, request);
    }
}

void DocumentPageRenderer::draw(const DocumentRenderer& renderer, Request request)
{
    QImage picture = renderer.renderPage(request.page, request.width);
    lifetime_.performOnMainThread(
        [this, request, picture = std::move(picture)] { delivered_(request.page, request.width, picture); });
}
