#pragma once

#include "core/Pasteboard.h"

#include <map>

// A pasteboard of the process's own: what a console without a desktop clipboard copies and
// pastes, and what the tests use.
class MemoryPasteboard : public Pasteboard {
public:
    void setData(const QString& type, const QByteArray& data) override;
    std::optional<QByteArray> data(const QString& type) const override;

private:
    std::map<QString, QByteArray> content_;
};
