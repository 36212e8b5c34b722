#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <vector>

// Every post of one name on the default notification centre while it exists, in order.
class PostRecorder {
public:
    explicit PostRecorder(const QString& name)
    {
        NotificationCenter::defaultCenter().addObserver(
            name, nullptr, [this](const Notification& post) { posts.push_back(post); }, this);
    }
    ~PostRecorder() { NotificationCenter::defaultCenter().removeObserver(this); }
    PostRecorder(const PostRecorder&) = delete;
    PostRecorder& operator=(const PostRecorder&) = delete;

    std::vector<Notification> posts;
};
