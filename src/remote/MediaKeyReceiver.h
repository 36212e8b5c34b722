#pragma once

#include "remote/RemoteControlEvent.h"

#include <QObject>

#include <functional>

// The desktop's media keys as remote-control events. While it receives, the play, pause,
// stop, play/pause, next and previous keys pressed in the application reach the handler
// instead of the focused control (held keys count once).
class MediaKeyReceiver : public QObject {
public:
    using Handler = std::function<void(const RemoteControlEvent&)>;

    explicit MediaKeyReceiver(Handler handler);
    ~MediaKeyReceiver() override;

    void beginReceivingRemoteControlEvents();
    void endReceivingRemoteControlEvents();
    bool isReceiving() const { return receiving_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
    bool receiving_ = false;
};
