#pragma once

#include "patch/ChannelGridGeometry.h"
#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"
#include "show/KVDMXChannel.h"

#include <QLatin1String>

#include <map>
#include <memory>

class ImageView;

// The channel grid on which a track is patched: one box per DMX channel from `startChannel`,
// showing the channel's number and, for a typed channel, its type's box and letter. A short
// tap steps the channel's type through the types of the track's fixture type; a long press
// lights the box up and asks for the channel type picker on it.
class ResizeableGridView : public View {
    Q_OBJECT
public:
    static constexpr QLatin1String kGlowImageName{"ch_layout_glow.png"};
    static constexpr double kLongPressThreshold = 0.33;
    static constexpr double kGlowFadeInSeconds = 0.15;
    static constexpr double kGlowFadeOutSeconds = 0.9;
    // Where the glow sits against the top left of the pressed box.
    static constexpr QPoint kGlowOffset{-11, -12};

    explicit ResizeableGridView(const QRect& frame, QWidget* parent = nullptr);

    int startChannel() const { return geometry_.startChannel; }
    void setStartChannel(int channel) { geometry_.startChannel = channel; }
    int numberOfColumns() const { return geometry_.columns; }
    void setNumberOfColumns(int columns) { geometry_.columns = columns; }
    int numberOfRows() const { return geometry_.rows; }
    void setNumberOfRows(int rows) { geometry_.rows = rows; }
    int numberOfChannels() const { return geometry_.numberOfChannels; }
    const ChannelGridGeometry& gridGeometry() const { return geometry_; }

    const std::shared_ptr<DMXChannelList>& content() const { return content_; }
    // Clears the selection and redraws.
    void setContent(std::shared_ptr<DMXChannelList> content);
    int channelLayoutType() const { return channelLayoutType_; }
    void setChannelLayoutType(int type) { channelLayoutType_ = type; }
    int colorModeType() const { return colorModeType_; }
    void setColorModeType(int type) { colorModeType_ = type; }
    const std::shared_ptr<KVDMXChannel>& selectedItem() const { return selectedItem_; }

    // The square the channel type picker points at: 30 × 30 in the middle of the box.
    QRect rectForIndex(int channel) const;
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
    // The record of the channel under a point, when the grid shows and holds that channel.
    std::shared_ptr<KVDMXChannel> recordAt(const QPointF& point) const;
    void tap(const QPointF& point);
    void openChannelTypePicker();
    void animateTouch();
    void glowDidFadeIn();
    const Image& boxImage(const QString& name) const;

    ChannelGridGeometry geometry_;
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
