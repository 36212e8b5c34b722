#pragma once

#include "core/Pasteboard.h"

// The desktop's clipboard as the console's general pasteboard: each type is a format of the
// clipboard's data, so copies reach other running consoles too.
class SystemPasteboard : public Pasteboard {
public:
    void setData(const QString& type, const QByteArray& data) override;
    std::optional<QByteArray> data(const QString& type) const override;
};
