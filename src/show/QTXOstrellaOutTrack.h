#pragma once

#include "show/AtomicField.h"
#include "show/KVDMXChannel.h"
#include "show/TrackRanges.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Color.h"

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

    std::optional<float> power() const { return m_power.get(); }
    void setPower(std::optional<float> power) { m_power.set(power); }
    std::optional<int> startChannel() const { return m_startChannel.get(); }
    void setStartChannel(std::optional<int> startChannel) { m_startChannel.set(startChannel); }
    std::optional<int> fixtureType() const { return m_fixtureType.get(); }
    void setFixtureType(std::optional<int> fixtureType) { m_fixtureType.set(fixtureType); }
    std::optional<QString> name() const { return m_name.get(); }
    void setName(std::optional<QString> name) { m_name.set(std::move(name)); }
    std::optional<QString> fixtureName() const { return m_fixtureName.get(); }
    void setFixtureName(std::optional<QString> fixtureName) { m_fixtureName.set(std::move(fixtureName)); }
    // Entry i addresses channel i + 1. Null when unset.
    std::shared_ptr<DMXChannelList> channels() const { return m_channels.get(); }
    void setChannels(std::shared_ptr<DMXChannelList> channels) { m_channels.set(std::move(channels)); }
    std::optional<Color> startColor() const { return m_startColor.get(); }
    void setStartColor(std::optional<Color> color) { m_startColor.set(color); }
    std::optional<Color> endColor() const { return m_endColor.get(); }
    void setEndColor(std::optional<Color> color) { m_endColor.set(color); }
    std::optional<float> xroughPower() const { return m_xroughPower.get(); }
    void setXroughPower(std::optional<float> value) { m_xroughPower.set(value); }
    std::optional<float> yroughPower() const { return m_yroughPower.get(); }
    void setYroughPower(std::optional<float> value) { m_yroughPower.set(value); }
    std::optional<float> rangeLo() const { return m_rangeLo.get(); }
    void setRangeLo(std::optional<float> value) { m_rangeLo.set(value); }
    std::optional<float> xRangeLo() const { return m_xRangeLo.get(); }
    void setXRangeLo(std::optional<float> value) { m_xRangeLo.set(value); }
    std::optional<float> yRangeLo() const { return m_yRangeLo.get(); }
    void setYRangeLo(std::optional<float> value) { m_yRangeLo.set(value); }
    std::optional<float> rangeHi() const { return m_rangeHi.get(); }
    void setRangeHi(std::optional<float> value) { m_rangeHi.set(value); }
    std::optional<float> xRangeHi() const { return m_xRangeHi.get(); }
    void setXRangeHi(std::optional<float> value) { m_xRangeHi.set(value); }
    std::optional<float> yRangeHi() const { return m_yRangeHi.get(); }
    void setYRangeHi(std::optional<float> value) { m_yRangeHi.set(value); }
    // The six range fields together.
    TrackRanges ranges() const;
    void setRanges(const TrackRanges& ranges);
    bool xInverseEnabled() const { return m_xInverseEnabled; }
    void setXInverseEnabled(bool enabled) { m_xInverseEnabled = enabled; }
    bool yInverseEnabled() const { return m_yInverseEnabled; }
    void setYInverseEnabled(bool enabled) { m_yInverseEnabled = enabled; }
    bool xAxisLocked() const { return m_xAxisLocked; }
    void setXAxisLocked(bool locked) { m_xAxisLocked = locked; }
    bool yAxisLocked() const { return m_yAxisLocked; }
    void setYAxisLocked(bool locked) { m_yAxisLocked = locked; }
    bool xyFineControlEnabled() const { return m_xyFineControlEnabled; }
    void setXyFineControlEnabled(bool enabled) { m_xyFineControlEnabled = enabled; }
    bool isBlackout() const { return m_isBlackout; }
    void setIsBlackout(bool blackout) { m_isBlackout = blackout; }
    bool isSolo() const { return m_isSolo; }
    void setIsSolo(bool solo) { m_isSolo = solo; }
    std::optional<int> xyControlType() const { return m_xyControlType.get(); }
    void setXyControlType(std::optional<int> type) { m_xyControlType.set(type); }
    std::optional<int> colorModeType() const { return m_colorModeType.get(); }
    void setColorModeType(std::optional<int> type) { m_colorModeType.set(type); }
    // 1-based positions in channels() of the last and the first entry whose type is not 0.
    std::optional<int> channelEnd() const { return m_channelEnd.get(); }
    void setChannelEnd(std::optional<int> position) { m_channelEnd.set(position); }
    std::optional<int> channelStart() const { return m_channelStart.get(); }
    void setChannelStart(std::optional<int> position) { m_channelStart.set(position); }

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
    AtomicField<std::optional<float>> m_power;
    AtomicField<std::optional<int>> m_startChannel;
    AtomicField<std::optional<int>> m_fixtureType;
    AtomicField<std::optional<QString>> m_name;
    AtomicField<std::optional<QString>> m_fixtureName;
    AtomicField<std::shared_ptr<DMXChannelList>> m_channels;
    AtomicField<std::optional<Color>> m_startColor;
    AtomicField<std::optional<Color>> m_endColor;
    AtomicField<std::optional<float>> m_xroughPower;
    AtomicField<std::optional<float>> m_yroughPower;
    AtomicField<std::optional<float>> m_rangeLo{TrackRanges::kLevelLow};
    AtomicField<std::optional<float>> m_xRangeLo;
    AtomicField<std::optional<float>> m_yRangeLo;
    AtomicField<std::optional<float>> m_rangeHi{TrackRanges::kLevelHigh};
    AtomicField<std::optional<float>> m_xRangeHi;
    AtomicField<std::optional<float>> m_yRangeHi;
    bool m_xInverseEnabled = false;
    bool m_yInverseEnabled = false;
    bool m_xAxisLocked = false;
    bool m_yAxisLocked = false;
    bool m_xyFineControlEnabled = false;
    bool m_isBlackout = false;
    bool m_isSolo = false;
    AtomicField<std::optional<int>> m_xyControlType;
    AtomicField<std::optional<int>> m_colorModeType;
    AtomicField<std::optional<int>> m_channelEnd;
    AtomicField<std::optional<int>> m_channelStart;
};

using TrackList = std::vector<std::shared_ptr<QTXOstrellaOutTrack>>;
