#pragma once

#include "platform/foundation/Topic.h"
#include "platform/http/HTTPConnection.h"
#include "sharing/FileBrowserPages.h"
#include "sharing/MultipartUpload.h"
#include "sharing/SharedFolders.h"

#include <functional>
#include <memory>
#include <optional>

// One browser's or client program's connection to the file server: logins, the text routes
// of the client program, the HTML pages, uploads with unpacking of zip archives, and the
// archive download. Runs on the server's thread; notifications go to the main thread.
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
    };

    explicit FileServerHTTPConnection(Settings settings);

    bool isPasswordProtected(const QByteArray& uri) const override;
    QString realm() const override;
    std::optional<QString> passwordForUser(const QString& user) const override;
    bool supportsMethod(const QByteArray& method, const QByteArray& uri) const override;
    void prepareForBodyWithSize(quint64 size) override;
    void processBodyData(const QByteArray& piece) override;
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
    HTTPResponse deleteFile(const QString& name);
    HTTPResponse uploadPreCheck(const QString& name) const;
    HTTPResponse createWysiwygProject(const QString& project) const;
    HTTPResponse folderName(const QString& which) const;
    HTTPResponse archiveDownload(const QByteArray& uri);

    void finishUpload(const QByteArray& uri);
    std::optional<QString> uploadDestination(const QByteArray& uri, const QString& name, bool* isWysiwyg) const;
    void storeUpload(QFile& file, const QString& destination, bool isWysiwyg);
    void addToUserPresetList(const QString& path) const;
    void unzipArchive(const QString& path);
    bool buildArchive() const;
    void ensureDocumentFolders() const;
    static void post(Topic<NoPayload> topic);

    Settings settings_;
    SharedFolders folders_;
    FileBrowserPages pages_;
    std::unique_ptr<MultipartUpload> upload_;
    int currentBrowseType_ = 0;
};
