#pragma once

#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/Clock.h"
#include "sharing/SharedFolders.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <functional>

// The paired file server's protocol, bytes in and bytes out: one keyed-archive request per
// connection from one computer paired by a four-digit code. Nothing but a pairing request is
// answered until that computer has sent the code shown, and then only from the address it
// paired from; wrong codes are throttled. Files are listed, read, written and deleted only in
// the projects and fixtures folders.
class PairedFileServerSession {
public:
    static constexpr QLatin1String kClientCodeKey{"ClientCode"};
    static constexpr QLatin1String kClientMachineKey{"ClientMachine"};
    // A request is one small archive; an upload is read to its end up to the archive limit.
    static constexpr qsizetype kMaxRequestBytes = 64 * 1024;
    static constexpr qsizetype kMaxUploadBytes = 32 * 1024 * 1024;
    // One answer carries at most this much file data; files past it are reported failed.
    static constexpr qsizetype kMaxDownloadBytes = 24 * 1024 * 1024;
    // Wrong codes allowed within the window before further attempts are refused unanswered.
    static constexpr int kMaxWrongCodes = 5;
    static constexpr std::chrono::seconds kWrongCodeWindow{60};

    struct Answer {
        // Empty: close the connection without an answer.
        QByteArray bytes;
        // After "OK" to an upload request the connection stays open and is read to its end.
        bool awaitsUpload = false;
        // False while the bytes do not (yet) decode as a request.
        bool complete = true;
    };
    struct Observer {
        std::function<void(const QString& host)> paired;
        std::function<void()> fixturesAdded;
        std::function<void()> fixturesDeleted;
    };

    PairedFileServerSession(SharedFolders folders, Observer observer, Clock& clock = Clock::steady());

    Answer answer(const QByteArray& request, const QString& peerAddress);
    // The upload's bytes, read to the end of the connection that was answered "OK".
    void receiveUpload(const QByteArray& data, const QString& peerAddress);

    bool isPaired() const { return isPaired_; }
    // Forgets the paired computer and draws a new code.
    void unpair();
    // The code shown for pairing (drawn when there is none).
    QString passcode();
    // Four random digits from the system's secure generator, stored as the code.
    QString createRandomPasscode();

    // The archive of a dictionary message, as sent and received.
    static QByteArray encode(const ArchiveValue::Dictionary& message);

private:
    Answer requestConnection(const ArchiveValue::Dictionary& request, const QString& peerAddress);
    bool throttled();
    void noteWrongCode();
    ArchiveValue::Array presetFilesToServe(const QString& requestedType) const;
    Answer downloadFiles(const ArchiveValue::Dictionary& request) const;
    Answer deleteFiles(const ArchiveValue::Dictionary& request);
    void storeUpload(const QString& name, const QByteArray& bytes);
    // The existing file's canonical path when it lies in the projects or fixtures folder.
    std::optional<QString> servedFile(const QString& path) const;
    bool servesPeer(const QString& peerAddress) const;

    SharedFolders folders_;
    Observer observer_;
    Clock& clock_;
    bool isPaired_ = false;
    QString pairedAddress_;
    std::deque<Clock::TimePoint> wrongCodes_;
};
