#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The general pasteboard as the application controller sees it: data under named types.
// Writing one type replaces everything the pasteboard held.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    virtual void setData(const QString& type, const QByteArray& data) = 0;
    // Nothing when the pasteboard holds no data of that type.
    virtual std::optional<QByteArray> data(const QString& type) const = 0;
    bool containsType(const QString& type) const { return data(type).has_value(); }
};
