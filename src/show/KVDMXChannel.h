#pragma once

#include "platform/foundation/Archivable.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class DMXChannelList;
class KeyedUnarchiver;

// One slot of a channel layout: the DMX channel it addresses, its channel type and the value
// a constant-value channel sends. Number fields are unset when an archive lacks them.
class KVDMXChannel : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "KVDMXChannel";
    // A decoded record is only ever copied into a channel list: equal records may share one.
    static constexpr bool kDecodedByValue = true;
    static constexpr int kUniverseSize = 512;

    // Channel type numbers.
    enum Type {
        None = 0,
        Power = 1,
        ConstantValue = 2,
        ReversePower = 3,
        Red = 10,
        Green = 11,
        Blue = 12,
        Alpha = 13,
        X = 14,
        Y = 15,
        XFine = 16,
        YFine = 17,
        Cyan = 18,
        Magenta = 19,
        Yellow = 20,
    };

    KVDMXChannel(std::optional<int> channel, std::optional<int> type, std::optional<int> value);
    KVDMXChannel(const KVDMXChannel& other);
    KVDMXChannel& operator=(const KVDMXChannel& other);

    // 512 channels: entry i with channel number i + 1, type 0, value 0, name "".
    static std::shared_ptr<DMXChannelList> universe();
    // 512 null placeholders.
    static std::shared_ptr<DMXChannelList> editableUniverse();

    std::optional<int> channel() const { return unpacked(channel_, hasChannel_); }
    void setChannel(std::optional<int> channel)
    {
        pack(channel, channel_, hasChannel_);
        noteLayoutChanged();
    }
    std::optional<int> type() const { return unpacked(type_, hasType_); }
    void setType(std::optional<int> type)
    {
        pack(type, type_, hasType_);
        noteLayoutChanged();
    }
    std::optional<int> value() const { return unpacked(value_, hasValue_); }
    void setValue(std::optional<int> value) { pack(value, value_, hasValue_); }
    QString name() const { return name_ ? *name_ : QString(); }
    void setName(const QString& name);

    std::shared_ptr<KVDMXChannel> copy() const;

    // Counts changes of any entry's channel or type, so that what was found in a layout can
    // be kept until it changes. Whoever replaces an entry of a shared list in place calls
    // noteLayoutChanged(); a list replaced whole is seen without it.
    static uint64_t layoutGeneration() { return layoutGeneration_.load(std::memory_order_relaxed); }
    static void noteLayoutChanged() { layoutGeneration_.fetch_add(1, std::memory_order_relaxed); }

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<KVDMXChannel> decode(KeyedUnarchiver& unarchiver);

private:
    static inline std::atomic<uint64_t> layoutGeneration_{0};

    static std::optional<int> unpacked(int32_t number, bool isSet)
    {
        return isSet ? std::optional<int>(number) : std::nullopt;
    }
    static void pack(std::optional<int> from, int32_t& number, bool& isSet)
    {
        number = from.value_or(0);
        isSet = from.has_value();
    }

    // Numbers and their "set" flags apart rather than three std::optional: a track holds 512
    // records, and this way one takes 32 bytes. Each flag has a byte of its own, as the output
    // thread reads the type while the patch sets the channel.
    int32_t channel_ = 0;
    int32_t type_ = 0;
    int32_t value_ = 0;
    bool hasChannel_ = false;
    bool hasType_ = false;
    bool hasValue_ = false;
    // Nearly every channel is unnamed: only a named one holds a string.
    std::unique_ptr<QString> name_;
};
