#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <vector>

// Every post of one topic on the default notification centre while it exists, in order.
class PostRecorder {
public:
    template <class Payload> explicit PostRecorder(Topic<Payload> topic)
    {
        NotificationCenter::defaultCenter().addObserver(
            topic, nullptr, [this](const Notification& post) { posts.push_back(post); }, this);
    }
    ~PostRecorder() { NotificationCenter::defaultCenter().removeObserver(this); }
    PostRecorder(const PostRecorder&) = delete;
    PostRecorder& operator=(const PostRecorder&) = delete;

    std::vector<Notification> posts;
};
