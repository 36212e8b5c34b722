#pragma once

#include "core/Pasteboard.h"
#include "platform/foundation/KeyedArchiver.h"

#include <QString>

#include <memory>

// A record copied in one of the stack lists. The record itself is kept, so a paste shares its
// cues and takes it as it is at paste time. Its keyed archive also goes on the general
// pasteboard for other programs; a paste never reads it back, so what lies on the pasteboard
// (stale, or put there by someone else) cannot bring a second copy of a cue into the show.
template <class Record> class CopiedRecord {
public:
    explicit CopiedRecord(QString type)
        : type_(std::move(type))
    {
    }

    // Without a pasteboard only the record itself is kept.
    void setPasteboard(Pasteboard* pasteboard) { pasteboard_ = pasteboard; }

    void copy(const std::shared_ptr<Record>& record)
    {
        record_ = record;
        const QByteArray archive = record ? KeyedArchiver::archivedData(record) : QByteArray();
        if (pasteboard_ && !archive.isEmpty())
            pasteboard_->setData(type_, archive);
    }
    // Replaces or forgets the record; the pasteboard is left as it is.
    void set(std::shared_ptr<Record> record) { record_ = std::move(record); }
    const std::shared_ptr<Record>& record() const { return record_; }
    bool canPaste() const { return record_ != nullptr; }

private:
    QString type_;
    Pasteboard* pasteboard_ = nullptr;
    std::shared_ptr<Record> record_;
};
