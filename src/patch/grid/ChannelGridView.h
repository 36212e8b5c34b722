#pragma once

#include "platform/foundation/Topic.h"
#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"
#include "show/DMXChannelList.h"

#include <QLatin1String>

#include <map>
#include <memory>

class ImageView;

// What the two channel grids share: boxes showing channel numbers and, in output mode, each
// channel's type; a short tap steps the type, a long press lights the box up and asks for
// the channel type picker. In input mode the boxes show received levels as bars and a touch
// picks the channel to watch. The subclass says where its boxes lie.
class ChannelGridView : public View {
    Q_OBJECT
public:
    static constexpr QLatin1String kGlowImageName{"ch_layout_glow.png"};
    static constexpr Topic<std::shared_ptr<KVDMXChannel>> kInputChannelSelectionChange{"InputChannelSelectionChange"};
    static constexpr double kLongPressThreshold = 0.33;
    static constexpr double kGlowFadeInSeconds = 0.15;
    // Where the glow sits against the top left of the pressed box.
    static constexpr QPoint kGlowOffset{-11, -12};

    bool isInput() const { return isInput_; }
    const std::shared_ptr<DMXChannelList>& content() const { return content_; }
    // Shares the records without owning them; clears the selection and redraws.
    void setContent(std::shared_ptr<DMXChannelList> content);
    int channelLayoutType() const { return channelLayoutType_; }
    void setChannelLayoutType(int type) { channelLayoutType_ = type; }
    int colorModeType() const { return colorModeType_; }
    void setColorModeType(int type) { colorModeType_ = type; }
    const std::shared_ptr<KVDMXChannel>& selectedItem() const { return selectedItem_; }
    ImageView* glowView() const { return glowView_; }

    void touchesBegan(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    // Where a box's type letter goes, from the box's left edge.
    struct LetterPlacement {
        int letterX;
        int fineLetterX;
    };
    // Lines between the boxes: how many of each and how long.
    struct GridLines {
        int horizontalCount;
        int horizontalLength;
        int verticalCount;
        int verticalLength;
    };

    ChannelGridView(
        const QRect& frame, bool isInput, LetterPlacement letters, const QString& levelBarImageName, QWidget* parent);

    virtual int columns() const = 0;
    virtual int rows() const = 0;
    virtual int channelAtBox(int column, int row) const = 0;
    virtual QRect boxAt(int column, int row) const = 0;
    virtual QRect boxForChannel(int channel) const = 0;
    // The channel number under a point (it may lie outside 1..numberOfChannels).
    virtual int channelAt(const QPointF& point) const = 0;
    virtual bool isDrawn(int channel) const = 0;
    virtual int numberOfChannels() const = 0;
    virtual GridLines gridLines() const = 0;

    virtual double alphaFor(int type) const;
    virtual int typeAfterTap(int type) const;
    // Posted after every tap in output mode, also one that left the type as it was.
    virtual void announceTap(const std::shared_ptr<KVDMXChannel>& record);
    // The long press is done: the picker is asked for.
    virtual void glowDidFadeIn();

    void draw(QPainter& painter) override;

private:
    void drawBox(QPainter& painter, int column, int row) const;
    void drawLevelBar(QPainter& painter, const KVDMXChannel& record, const QRect& box) const;
    void drawBoxText(QPainter& painter, const KVDMXChannel& record, const QRect& box) const;
    void drawSelectionFrame(QPainter& painter) const;
    void drawGridLines(QPainter& painter) const;
    // The record of the channel under a point, when the grid shows and holds that channel.
    std::shared_ptr<KVDMXChannel> recordAt(const QPointF& point) const;
    void selectInputChannel(const QPointF& point, bool announce);
    void tap(const QPointF& point);
    void openChannelTypePicker();
    void animateTouch();

    bool isInput_;
    LetterPlacement letters_;
    std::shared_ptr<DMXChannelList> content_;
    int channelLayoutType_ = 0;
    int colorModeType_ = 0;
    std::shared_ptr<KVDMXChannel> selectedItem_;
    QPointF touchPoint_;
    HoldWatcher holdWatcher_{kLongPressThreshold};
    ImageView* glowView_ = nullptr;
    bool transitioning_ = false;
    std::map<QString, Image> boxImages_;
    Image levelBarImage_;
};
