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

    std::optional<QString> commandName() const { return m_commandName; }
    void setCommandName(std::optional<QString> name) { m_commandName = std::move(name); }
    std::optional<int> commandType() const { return m_commandType; }
    void setCommandType(std::optional<int> type) { m_commandType = type; }
    std::optional<QByteArray> commandData() const { return m_commandData; }
    void setCommandData(std::optional<QByteArray> data) { m_commandData = std::move(data); }

    std::shared_ptr<InputControlMap> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<InputControlMap> decode(KeyedUnarchiver& unarchiver);

private:
    std::optional<QString> m_commandName;
    std::optional<int> m_commandType;
    std::optional<QByteArray> m_commandData;
};
