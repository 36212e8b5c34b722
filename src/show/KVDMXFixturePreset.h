#pragma once

#include "show/KVDMXChannel.h"
#include "show/TrackRanges.h"
#include "platform/foundation/ArchiveClassRegistry.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Color.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class KeyedUnarchiver;

// A fixture definition that can be stored and reused: names, fixture type with its channel
// layout, colour pair, X/Y position and ranges. A fixture file (".qtxfixture") is one keyed
// archive whose root is one preset. Main thread only.
class KVDMXFixturePreset : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "KVDMXFixturePreset";
    static constexpr char kFileExtension[] = "qtxfixture";
    using ColorData = std::array<float, 4>;

    // Type 0, names "Unknown"/"Unknown"/"", X/Y 50 %, full ranges, colour mode 0, no channel
    // list, no colours, zero colour bytes.
    KVDMXFixturePreset();

    // Setting the layout stores a list of its own holding the same channel objects.
    std::shared_ptr<DMXChannelList> content() const { return m_content; }
    void setContent(const std::shared_ptr<DMXChannelList>& content);
    std::optional<int> type() const { return m_type; }
    void setType(std::optional<int> type) { m_type = type; }
    std::optional<Color> startColor() const { return m_startColor; }
    void setStartColor(std::optional<Color> color) { m_startColor = color; }
    std::optional<Color> endColor() const { return m_endColor; }
    void setEndColor(std::optional<Color> color) { m_endColor = color; }
    std::optional<QString> modelName() const { return m_modelName; }
    void setModelName(std::optional<QString> name) { m_modelName = std::move(name); }
    std::optional<QString> manufacturerName() const { return m_manufacturerName; }
    void setManufacturerName(std::optional<QString> name) { m_manufacturerName = std::move(name); }
    std::optional<QString> presetName() const { return m_presetName; }
    void setPresetName(std::optional<QString> name) { m_presetName = std::move(name); }
    std::optional<float> xroughPower() const { return m_xroughPower; }
    void setXroughPower(std::optional<float> value) { m_xroughPower = value; }
    std::optional<float> yroughPower() const { return m_yroughPower; }
    void setYroughPower(std::optional<float> value) { m_yroughPower = value; }
    std::optional<float> rangeLo() const { return m_ranges.rangeLo; }
    void setRangeLo(std::optional<float> value) { m_ranges.rangeLo = value; }
    std::optional<float> xRangeLo() const { return m_ranges.xRangeLo; }
    void setXRangeLo(std::optional<float> value) { m_ranges.xRangeLo = value; }
    std::optional<float> yRangeLo() const { return m_ranges.yRangeLo; }
    void setYRangeLo(std::optional<float> value) { m_ranges.yRangeLo = value; }
    std::optional<float> rangeHi() const { return m_ranges.rangeHi; }
    void setRangeHi(std::optional<float> value) { m_ranges.rangeHi = value; }
    std::optional<float> xRangeHi() const { return m_ranges.xRangeHi; }
    void setXRangeHi(std::optional<float> value) { m_ranges.xRangeHi = value; }
    std::optional<float> yRangeHi() const { return m_ranges.yRangeHi; }
    void setYRangeHi(std::optional<float> value) { m_ranges.yRangeHi = value; }
    std::optional<int> colorMode() const { return m_colorMode; }
    void setColorMode(std::optional<int> mode) { m_colorMode = mode; }

    // A new preset sharing this one's objects; the colour bytes are copied.
    std::shared_ptr<KVDMXFixturePreset> mutableCopy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<KVDMXFixturePreset> decode(KeyedUnarchiver& unarchiver);

    // The classes a fixture file may hold.
    static ArchiveClassRegistry fileClasses();
    // Null when the file is missing, damaged or holds no preset at its root.
    static std::shared_ptr<KVDMXFixturePreset> readFile(const QString& path);
    // Whole and atomic; on failure the old file stays and error says why.
    static bool writeFile(const std::shared_ptr<KVDMXFixturePreset>& preset, const QString& path,
        QString* error = nullptr);

    // Four little-endian 32-bit floats, red, green, blue, alpha.
    static QByteArray colorBytes(const ColorData& color);

private:
    struct Unset {};
    explicit KVDMXFixturePreset(Unset) {}

    std::shared_ptr<DMXChannelList> m_content;
    std::optional<int> m_type;
    std::optional<Color> m_startColor;
    std::optional<Color> m_endColor;
    std::optional<QString> m_modelName;
    std::optional<QString> m_manufacturerName;
    std::optional<QString> m_presetName;
    std::optional<float> m_xroughPower;
    std::optional<float> m_yroughPower;
    TrackRanges m_ranges;
    // Filled from the colours just before archiving; a preset without a colour keeps the
    // bytes it had.
    mutable ColorData m_startColorData{};
    mutable ColorData m_endColorData{};
    std::optional<int> m_colorMode;
};
