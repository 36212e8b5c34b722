#pragma once

#include "core/Pasteboard.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/ShowDataClasses.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A record copied in one of the stack lists. The record itself is kept, so a paste in this
// show shares its cues and takes it as it is at paste time; its keyed archive goes on the
// general pasteboard, so another project or another running console can paste it. Pasted
// data is outside input: it is read with the show's archive classes only.
template <class Record> class CopiedRecord {
public:
    // Where a paste takes the record from: the copied record itself while the pasteboard
    // still holds this copy, else a new record made from the pasteboard's archive.
    struct Source {
        std::shared_ptr<Record> record;
        bool fromPasteboard = false;
    };

    explicit CopiedRecord(QString type)
        : type_(std::move(type))
    {
    }

    // Without a pasteboard only the record itself is kept.
    void setPasteboard(Pasteboard* pasteboard) { pasteboard_ = pasteboard; }

    void copy(const std::shared_ptr<Record>& record)
    {
        record_ = record;
        archive_ = record ? KeyedArchiver::archivedData(record) : QByteArray();
        if (pasteboard_ && !archive_.isEmpty())
            pasteboard_->setData(type_, archive_);
    }
    // Forgets the record; what the pasteboard holds stays pasteable.
    void set(std::shared_ptr<Record> record)
    {
        record_ = std::move(record);
        archive_.clear();
    }
    const std::shared_ptr<Record>& record() const { return record_; }
    bool canPaste() const { return record_ || (pasteboard_ && pasteboard_->containsType(type_)); }

    Source source() const
    {
        const auto held = pasteboard_ ? pasteboard_->data(type_) : std::nullopt;
        if (record_ && (!held || *held == archive_))
            return {record_, false};
        if (!held)
            return {};
        return {KeyedUnarchiver::unarchiveObject<Record>(*held, ShowDataClasses::showClasses()), true};
    }

private:
    QString type_;
    Pasteboard* pasteboard_ = nullptr;
    std::shared_ptr<Record> record_;
    QByteArray archive_;
};
