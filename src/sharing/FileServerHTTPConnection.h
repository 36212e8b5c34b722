#pragma once

#include "platform/foundation/Topic.h"
#include "platform/http/HTTPConnection.h"
#include "sharing/FileBrowserPages.h"
#include "sharing/MainThreadChanges.h"
#include "sharing/MultipartUpload.h"
#include "sharing/SharedFolders.h"
#include "sharing/ZipArchiveReader.h"

#include <functional>
#include <memory>
#include <optional>

class KVDMXFixturePreset;

// One browser's or client program's connection to the file server: logins, the text routes
// of the client program, the HTML pages, uploads with unpacking of zip archives, and the
// archive download. Runs on its connection's thread; every change to a shared file or the
// fixture index, and its notifications, is made on the main thread before the answer goes out.
class FileServerHTTPConnection : public HTTPConnection {
public:
    static constexpr char kUserName[] = "Ostrella";
    static constexpr char kRealm[] = "Ostrella File Browser";

    struct Settings {
        QString home; // the served folder, the parent of Documents
        std::function<std::optional<QString>()> password;
        QString deviceName;
        QString deviceAddress;
        // The local time's offset from UTC when the server started: the archive's entries
        // carry local time, and the time zone is not read off the main thread.
        int utcOffsetSeconds = 0;
        // Where changes to shared files and the fixture index are made; the server stops it.
        std::shared_ptr<MainThreadChanges> changes = std::make_shared<MainThreadChanges>();
    };

    explicit FileServerHTTPConnection(Settings settings);

    bool isPasswordProtected(const QByteArray& uri) const override;
    QString realm() const override;
    std::optional<QString> passwordForUser(const QString& user) const override;
    bool supportsMethod(const QByteArray& method, const QByteArray& uri) const override;
    void prepareForBodyWithSize(quint64 size, const QByteArray& uri) override;
    void processBodyData(QByteArrayView piece) override;
    HTTPResponse httpResponse(const QByteArray& method, const QByteArray& uri, bool hadBody) override;

    // The names of one list type (0 all, 1 projects, 2 fixtures, 3 images, 4 docs, 5 wysiwyg),
    // one per line; remembers the type for the answer of a later delete.
    QString createGenericBrowseableIndexForFileTypes(int type);
    QString wysiwygContentsForProject(const QString& project) const;
    int currentBrowseType() const { return currentBrowseType_; }

private:
    HTTPResponse routeResponse(const QByteArray& method, const QByteArray& uri);
    HTTPResponse parameterRouteResponse(const QByteArray& method, const QByteArray& route, const QByteArray& uri);
    HTTPResponse pathResponse(const QByteArray& uri) const;
    static QString pageFolder(const QByteArray& uri);
    HTTPResponse deleteFile(const QString& name);
    HTTPResponse uploadPreCheck(const QString& name) const;
    HTTPResponse createWysiwygProject(const QString& project) const;
    HTTPResponse folderName(const QString& which) const;
    HTTPResponse archiveDownload(const QByteArray& uri);

    std::optional<HTTPResponse> finishUpload(MultipartUpload& upload);
    std::optional<QString> uploadDestination(const QByteArray& uri, const QString& name, QString* refusal);
    // `replaced`: the preset the destination held before, whose index entry goes.
    void announceUpload(MultipartUpload::Result& result, const std::shared_ptr<KVDMXFixturePreset>& replaced);
    void addToUserPresetList(const QString& path, const std::shared_ptr<KVDMXFixturePreset>& replaced) const;
    void unzipArchive(const QString& path, MultipartUpload::Result& result);
    // The entries of an archive that could not be written, and whether for a full disk.
    struct UnpackFailures {
        int count = 0;
        bool diskFull = false;
    };
    bool unpackEntry(const ZipArchiveReader::Entry& entry, UnpackFailures& failures);
    QStringList archivedFiles() const;
    void ensureDocumentFolders() const;
    static void post(Topic<NoPayload> topic);

    Settings settings_;
    SharedFolders folders_;
    FileBrowserPages pages_;
    std::unique_ptr<MultipartUpload> upload_;
    bool uploadIsWysiwyg_ = false;
    int currentBrowseType_ = 0;
};
