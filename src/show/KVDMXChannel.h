#pragma once

#include "platform/foundation/Archivable.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class KeyedUnarchiver;
class KVDMXChannel;

using DMXChannelList = std::vector<std::shared_ptr<KVDMXChannel>>;

// One slot of a channel layout: the DMX channel it addresses, its channel type and the value
// a constant-value channel sends. Number fields are unset when an archive lacks them.
class KVDMXChannel : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "KVDMXChannel";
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

    // 512 channels: entry i with channel number i + 1, type 0, value 0, name "".
    static std::shared_ptr<DMXChannelList> universe();
    // 512 empty placeholders.
    static std::shared_ptr<DMXChannelList> editableUniverse();

    std::optional<int> channel() const { return channel_; }
    void setChannel(std::optional<int> channel)
    {
        channel_ = channel;
        noteLayoutChanged();
    }
    std::optional<int> type() const { return type_; }
    void setType(std::optional<int> type)
    {
        type_ = type;
        noteLayoutChanged();
    }
    std::optional<int> value() const { return value_; }
    void setValue(std::optional<int> value) { value_ = value; }
    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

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

    std::optional<int> channel_;
    std::optional<int> type_;
    std::optional<int> value_;
    QString name_;
};
