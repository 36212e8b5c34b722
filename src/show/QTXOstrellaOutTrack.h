#pragma once

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Color.h"
#include "platform/foundation/CrossThreadValue.h"
#include "show/DMXChannelList.h"
#include "show/TrackRanges.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>

class KeyedUnarchiver;

// One patched fixture or channel block: its name, fixture type, a full 512-slot channel
// layout, live level, colour pair, X/Y position and the ranges and flags that shape how the
// mixer edits it. Object fields may be read on any thread while another replaces them; flags
// are plain. Fields that an archive lacks (and the decoder gives no default) are unset.
class QTXOstrellaOutTrack : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "QTXOstrellaOutTrack";
    static constexpr char kCustomFixtureNameKey[] = "Custom...";

    // Fixture type numbers.
    enum FixtureType { Intensity = 1, ColorChanger = 2, XY8Bit = 4, XY16Bit = 5, SoundControl = 7 };

    // The creation defaults: level 0, start channel 1, fixture type 1, name "Item", the
    // localised "Custom..." fixture name, a fresh 512-channel universe, black to white,
    // X/Y 50 %, full ranges, flags off, channel bounds 1 and 1.
    QTXOstrellaOutTrack();
    // Every field unset and every flag off: the starting point of decoding.
    struct Unset {};
    explicit QTXOstrellaOutTrack(Unset);

    std::optional<float> power() const { return power_.get(); }
    void setPower(std::optional<float> power) { power_.set(power); }
    std::optional<int> startChannel() const { return startChannel_.get(); }
    void setStartChannel(std::optional<int> startChannel) { startChannel_.set(startChannel); }
    std::optional<int> fixtureType() const { return fixtureType_.get(); }
    void setFixtureType(std::optional<int> fixtureType) { fixtureType_.set(fixtureType); }
    std::optional<QString> name() const { return name_.get(); }
    void setName(std::optional<QString> name) { name_.set(std::move(name)); }
    std::optional<QString> fixtureName() const { return fixtureName_.get(); }
    void setFixtureName(std::optional<QString> fixtureName) { fixtureName_.set(std::move(fixtureName)); }
    // Entry i addresses channel i + 1. Null when unset.
    std::shared_ptr<DMXChannelList> channels() const { return channels_.get(); }
    void setChannels(std::shared_ptr<DMXChannelList> channels) { channels_.set(std::move(channels)); }
    std::optional<Color> startColor() const { return startColor_.get(); }
    void setStartColor(std::optional<Color> color) { startColor_.set(color); }
    std::optional<Color> endColor() const { return endColor_.get(); }
    void setEndColor(std::optional<Color> color) { endColor_.set(color); }
    std::optional<float> xroughPower() const { return xroughPower_.get(); }
    void setXroughPower(std::optional<float> value) { xroughPower_.set(value); }
    std::optional<float> yroughPower() const { return yroughPower_.get(); }
    void setYroughPower(std::optional<float> value) { yroughPower_.set(value); }
    std::optional<float> rangeLo() const { return rangeLo_.get(); }
    void setRangeLo(std::optional<float> value) { rangeLo_.set(value); }
    std::optional<float> xRangeLo() const { return xRangeLo_.get(); }
    void setXRangeLo(std::optional<float> value) { xRangeLo_.set(value); }
    std::optional<float> yRangeLo() const { return yRangeLo_.get(); }
    void setYRangeLo(std::optional<float> value) { yRangeLo_.set(value); }
    std::optional<float> rangeHi() const { return rangeHi_.get(); }
    void setRangeHi(std::optional<float> value) { rangeHi_.set(value); }
    std::optional<float> xRangeHi() const { return xRangeHi_.get(); }
    void setXRangeHi(std::optional<float> value) { xRangeHi_.set(value); }
    std::optional<float> yRangeHi() const { return yRangeHi_.get(); }
    void setYRangeHi(std::optional<float> value) { yRangeHi_.set(value); }
    // The six range fields together.
    TrackRanges ranges() const;
    void setRanges(const TrackRanges& ranges);
    bool xInverseEnabled() const { return xInverseEnabled_; }
    void setXInverseEnabled(bool enabled) { xInverseEnabled_ = enabled; }
    bool yInverseEnabled() const { return yInverseEnabled_; }
    void setYInverseEnabled(bool enabled) { yInverseEnabled_ = enabled; }
    bool xAxisLocked() const { return xAxisLocked_; }
    void setXAxisLocked(bool locked) { xAxisLocked_ = locked; }
    bool yAxisLocked() const { return yAxisLocked_; }
    void setYAxisLocked(bool locked) { yAxisLocked_ = locked; }
    bool xyFineControlEnabled() const { return xyFineControlEnabled_; }
    void setXyFineControlEnabled(bool enabled) { xyFineControlEnabled_ = enabled; }
    bool isBlackout() const { return isBlackout_; }
    void setIsBlackout(bool blackout) { isBlackout_ = blackout; }
    bool isSolo() const { return isSolo_; }
    void setIsSolo(bool solo) { isSolo_ = solo; }
    std::optional<int> xyControlType() const { return xyControlType_.get(); }
    void setXyControlType(std::optional<int> type) { xyControlType_.set(type); }
    std::optional<int> colorModeType() const { return colorModeType_.get(); }
    void setColorModeType(std::optional<int> type) { colorModeType_.set(type); }
    // 1-based positions in channels() of the last and the first entry whose type is not 0.
    std::optional<int> channelEnd() const { return channelEnd_.get(); }
    void setChannelEnd(std::optional<int> position) { channelEnd_.set(position); }
    std::optional<int> channelStart() const { return channelStart_.get(); }
    void setChannelStart(std::optional<int> position) { channelStart_.set(position); }

    // A new track sharing this one's objects (the channel list and its channels included).
    std::shared_ptr<QTXOstrellaOutTrack> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<QTXOstrellaOutTrack> decode(KeyedUnarchiver& unarchiver);

    // The bounds a track archive without them gets: the position of the last typed entry
    // (1 when there is none) and of the first typed entry (0 when there is none).
    static int derivedChannelEnd(const DMXChannelList* channels);
    static int derivedChannelStart(const DMXChannelList* channels);
    // 1-based positions of the first and the last typed entry; 0 for both when there is none.
    static std::pair<int, int> typedChannelBounds(const DMXChannelList& channels);

private:
    CrossThreadValue<std::optional<float>> power_;
    CrossThreadValue<std::optional<int>> startChannel_;
    CrossThreadValue<std::optional<int>> fixtureType_;
    CrossThreadValue<std::optional<QString>> name_;
    CrossThreadValue<std::optional<QString>> fixtureName_;
    CrossThreadValue<std::shared_ptr<DMXChannelList>> channels_;
    CrossThreadValue<std::optional<Color>> startColor_;
    CrossThreadValue<std::optional<Color>> endColor_;
    CrossThreadValue<std::optional<float>> xroughPower_;
    CrossThreadValue<std::optional<float>> yroughPower_;
    CrossThreadValue<std::optional<float>> rangeLo_{TrackRanges::kLevelLow};
    CrossThreadValue<std::optional<float>> xRangeLo_;
    CrossThreadValue<std::optional<float>> yRangeLo_;
    CrossThreadValue<std::optional<float>> rangeHi_{TrackRanges::kLevelHigh};
    CrossThreadValue<std::optional<float>> xRangeHi_;
    CrossThreadValue<std::optional<float>> yRangeHi_;
    bool xInverseEnabled_ = false;
    bool yInverseEnabled_ = false;
    bool xAxisLocked_ = false;
    bool yAxisLocked_ = false;
    bool xyFineControlEnabled_ = false;
    bool isBlackout_ = false;
    bool isSolo_ = false;
    CrossThreadValue<std::optional<int>> xyControlType_;
    CrossThreadValue<std::optional<int>> colorModeType_;
    CrossThreadValue<std::optional<int>> channelEnd_;
    CrossThreadValue<std::optional<int>> channelStart_;
};

using TrackList = std::vector<std::shared_ptr<QTXOstrellaOutTrack>>;
