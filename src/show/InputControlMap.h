/*
 * Holds one command entry as three independent optional fields that can be copied, archived and
 * restored. The setters store what they are given without checking it, so keeping the learned
 * message at 4 bytes is up to the caller.
 */
#pragma once

#include "platform/foundation/Archivable.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class KeyedUnarchiver;

// A MIDI command entry: a named application command with its code and the learned message
// bytes (exactly 4 when learned), or no bytes.
class InputControlMap : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "InputControlMap";

    InputControlMap() = default;

    std::optional<QString> commandName() const { return commandName_; }
    void setCommandName(std::optional<QString> name) { commandName_ = std::move(name); }
    std::optional<int> commandType() const { return commandType_; }
    void setCommandType(std::optional<int> type) { commandType_ = type; }
    std::optional<QByteArray> commandData() const { return commandData_; }
    void setCommandData(std::optional<QByteArray> data) { commandData_ = std::move(data); }

    // Later changes to the copy leave this entry alone, as Qt strings and byte arrays detach when
    // written.
    std::shared_ptr<InputControlMap> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<InputControlMap> decode(KeyedUnarchiver& unarchiver);

private:
    // Unset differs from empty or zero: a type of 0 is a set value.
    std::optional<QString> commandName_;
    std::optional<int> commandType_;
    std::optional<QByteArray> commandData_;
};
