#pragma once

#include "patch/ChannelBoxGridGeometry.h"
#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"
#include "show/KVDMXChannel.h"

#include <map>
#include <memory>

class ImageView;

// The fixed 6 by 5 grid of 50 by 52 channel boxes of the channel map page: 30 channels from
// `startChannel`, each with its type's box and letter. A tap steps a channel's type along
// its track type's cycle (a sound control track changes nothing); a long press lights the
// box up, leaves the glow there and asks for the channel type picker.
class GridView : public View {
    Q_OBJECT
public:
    static constexpr QRect kFrame{10, 48, 300, 260};
    static constexpr double kLongPressThreshold = 0.33;
    static constexpr double kGlowFadeInSeconds = 0.15;
    static constexpr QPoint kGlowOffset{-11, -12};

    explicit GridView(const QRect& frame, QWidget* parent = nullptr);

    int startChannel() const { return geometry_.startChannel; }
    // Takes effect at the next redraw.
    void setStartChannel(int channel) { geometry_.startChannel = channel; }
    const ChannelBoxGridGeometry& gridGeometry() const { return geometry_; }
    const std::shared_ptr<DMXChannelList>& content() const { return content_; }
    // Shares the track's channels; clears the selection and redraws.
    void setContent(std::shared_ptr<DMXChannelList> content);
    void setChannelLayoutType(int type) { channelLayoutType_ = type; }
    void setColorModeType(int type) { colorModeType_ = type; }
    ImageView* glowView() const { return glowView_; }

    void touchesBegan(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    void draw(QPainter& painter) override;

private:
    void drawBox(QPainter& painter, int column, int row) const;
    void drawBoxText(QPainter& painter, const KVDMXChannel& record, const QRect& box) const;
    void drawGridLines(QPainter& painter) const;
    double alphaFor(int type) const;
    std::shared_ptr<KVDMXChannel> recordAt(const QPointF& point) const;
    void tap(const QPointF& point);
    void openChannelTypePicker();

    ChannelBoxGridGeometry geometry_;
    std::shared_ptr<DMXChannelList> content_;
    int channelLayoutType_ = 0;
    int colorModeType_ = 0;
    std::shared_ptr<KVDMXChannel> selectedItem_;
    QPointF touchPoint_;
    HoldWatcher holdWatcher_{kLongPressThreshold};
    ImageView* glowView_ = nullptr;
    bool transitioning_ = false;
    std::map<QString, Image> boxImages_;
};
