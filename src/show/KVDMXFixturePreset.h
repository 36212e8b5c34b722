#pragma once

#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchiveClassRegistry.h"
#include "platform/foundation/Color.h"
#include "show/DMXChannelList.h"
#include "show/TrackRanges.h"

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
    std::shared_ptr<DMXChannelList> content() const { return content_; }
    void setContent(const std::shared_ptr<DMXChannelList>& content);
    std::optional<int> type() const { return type_; }
    void setType(std::optional<int> type) { type_ = type; }
    std::optional<Color> startColor() const { return startColor_; }
    void setStartColor(std::optional<Color> color) { startColor_ = color; }
    std::optional<Color> endColor() const { return endColor_; }
    void setEndColor(std::optional<Color> color) { endColor_ = color; }
    std::optional<QString> modelName() const { return modelName_; }
    void setModelName(std::optional<QString> name) { modelName_ = std::move(name); }
    std::optional<QString> manufacturerName() const { return manufacturerName_; }
    void setManufacturerName(std::optional<QString> name) { manufacturerName_ = std::move(name); }
    std::optional<QString> presetName() const { return presetName_; }
    void setPresetName(std::optional<QString> name) { presetName_ = std::move(name); }
    std::optional<float> xroughPower() const { return xroughPower_; }
    void setXroughPower(std::optional<float> value) { xroughPower_ = value; }
    std::optional<float> yroughPower() const { return yroughPower_; }
    void setYroughPower(std::optional<float> value) { yroughPower_ = value; }
    std::optional<float> rangeLo() const { return ranges_.rangeLo; }
    void setRangeLo(std::optional<float> value) { ranges_.rangeLo = value; }
    std::optional<float> xRangeLo() const { return ranges_.xRangeLo; }
    void setXRangeLo(std::optional<float> value) { ranges_.xRangeLo = value; }
    std::optional<float> yRangeLo() const { return ranges_.yRangeLo; }
    void setYRangeLo(std::optional<float> value) { ranges_.yRangeLo = value; }
    std::optional<float> rangeHi() const { return ranges_.rangeHi; }
    void setRangeHi(std::optional<float> value) { ranges_.rangeHi = value; }
    std::optional<float> xRangeHi() const { return ranges_.xRangeHi; }
    void setXRangeHi(std::optional<float> value) { ranges_.xRangeHi = value; }
    std::optional<float> yRangeHi() const { return ranges_.yRangeHi; }
    void setYRangeHi(std::optional<float> value) { ranges_.yRangeHi = value; }
    std::optional<int> colorMode() const { return colorMode_; }
    void setColorMode(std::optional<int> mode) { colorMode_ = mode; }

    // A new preset sharing this one's objects; the colour bytes are copied.
    std::shared_ptr<KVDMXFixturePreset> mutableCopy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<KVDMXFixturePreset> decode(KeyedUnarchiver& unarchiver);

    // The classes a fixture file may hold.
    static ArchiveClassRegistry fileClasses();
    // A fixture of the whole universe's 512 channels takes some 40 KB; a file far larger is
    // refused before it is decoded.
    static constexpr qsizetype kMaxFileBytes = 1024 * 1024;
    // Null when the file is missing, damaged, larger than kMaxFileBytes or holds no preset at its root.
    static std::shared_ptr<KVDMXFixturePreset> readFile(const QString& path);
    // Whole and atomic; on failure the old file stays and error says why.
    static bool writeFile(
        const std::shared_ptr<KVDMXFixturePreset>& preset, const QString& path, QString* error = nullptr);

    // Four little-endian 32-bit floats, red, green, blue, alpha.
    static QByteArray colorBytes(const ColorData& color);

private:
    struct Unset {};
    explicit KVDMXFixturePreset(Unset) {}

    std::shared_ptr<DMXChannelList> content_;
    std::optional<int> type_;
    std::optional<Color> startColor_;
    std::optional<Color> endColor_;
    std::optional<QString> modelName_;
    std::optional<QString> manufacturerName_;
    std::optional<QString> presetName_;
    std::optional<float> xroughPower_;
    std::optional<float> yroughPower_;
    TrackRanges ranges_;
    // Filled from the colours just before archiving; a preset without a colour keeps the
    // bytes it had.
    mutable ColorData startColorData_{};
    mutable ColorData endColorData_{};
    std::optional<int> colorMode_;
};
