/*
 * Answers the file server's requests on one connection: browse pages and file downloads,
 * plain-text lists, deletes, uploads and the archive. A body is fed piece by piece to a
 * MultipartUpload, which asks uploadDestination() where the file goes; httpResponse() then
 * finishes the upload before it routes the request like one without a body. Routes are tried from
 * exact targets over named routes to paths below the home folder. Replacing or deleting a shared
 * file and updating the preset index go through settings_.changes, which runs them on the main
 * thread and refuses them once the server stops.
 */
#include "sharing/FileServerHTTPConnection.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "sharing/ArchiveStream.h"
#include "sharing/FileSharingNotifications.h"
#include "sharing/FileStore.h"
#include "sharing/ProtectedFileName.h"
#include "sharing/QueryString.h"
#include "sharing/ZipArchiveReader.h"
#include "show/FixturePresetIndex.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>

namespace {
const QByteArray kTextType("text/plain; charset=utf-8");
const QByteArray kPageType("text/html; charset=utf-8");
const QString kHiddenEntry = QStringLiteral(".DS_Store");
const QString kFixtureType = QStringLiteral("qtxfixture");
const QString kZipType = QStringLiteral("zip");
constexpr unsigned kMethodNotAllowed = 405;
constexpr unsigned kBadRequest = 400;
constexpr unsigned kServerError = 500;
constexpr unsigned kInsufficientStorage = 507;
constexpr unsigned kUnavailable = 503;
constexpr unsigned kTooLarge = 413;
const QString kStopping = QStringLiteral("The file server is stopping.");
constexpr char kRefusalPage[] = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                "<body><h1>%1</h1><p>%2: %3</p></body></html>";
const QString kUploadFailed = QStringLiteral("Upload failed");
const QString kDeleteRefused = QStringLiteral("Delete refused");

const QStringList kProjectTypes{"ostrella"};
const QStringList kFixtureTypes{"qtxfixture"};
// Without jpeg: the list of everything and the archive use these types, while the images list and
// uploads do take jpeg.
const QStringList kListedPictureTypes{"jpg", "png", "tif", "tiff"};
const QStringList kPictureTypes{"jpg", "jpeg", "png", "tif", "tiff"};
const QStringList kDocumentTypes{"pdf", "txt", "midimap"};
const QStringList kWysiwygTypes{"jpg", "jpeg", "txt", "pdf"};
const QStringList kArchivedDocumentTypes{"pdf", "midimap"};
const QStringList kUploadTypes{
    "ostrella", "qtxfixture", "pdf", "txt", "midimap", "jpg", "jpeg", "png", "tif", "tiff", "zip"};
// No zip here, so a project folder never receives an archive to unpack.
const QStringList kWysiwygUploadTypes{"pdf", "txt", "jpg", "jpeg"};

// Exact request targets answered before any other route.
const QByteArrayList kRefusedTargets{
    "/Library/Application%20Support/", "/Library/", "/Library/Application%20Support/Ostrella/", "/deviceinfo"};
// Compared with the whole target, query included; the number is the type
// createGenericBrowseableIndexForFileTypes() takes.
const QList<std::pair<QByteArray, int>> kListTargets{{"/list?type=all", 0}, {"/list?type=projects", 1},
    {"/list?type=fixtures", 2}, {"/list?type=images", 3}, {"/list?type=docs", 4}, {"/list?type=wysiwyg", 5}};
const QByteArrayList kRootPageTargets{
    "/", "/Library/Application%20Support/Ostrella/HTML/images/", "/Library/Application%20Support/Ostrella/HTML/"};

// Regular files (or, with `folders`, sub-folders) of `folder` whose extension is listed.
QStringList namesIn(const QString& folder, const QStringList& types, bool folders = false)
{
    // Symbolic links are left out of the lists, and so out of the archive, while hidden files are
    // in. A missing folder gives no names.
    const QDir::Filters filter
        = (folders ? QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files) | QDir::Hidden | QDir::NoSymLinks;
    QStringList names;
    for (const QString& name : QDir(folder).entryList(filter, QDir::Name)) {
        if (name != kHiddenEntry && (folders || types.contains(SharedFolders::extension(name))))
            names << name;
    }
    return names;
}

QString textList(const QStringList& names)
{
    QString text;
    for (const QString& name : names)
        text += name + "\n";
    return text;
}

// The preset a fixture file holds before it is replaced, so that its index entry goes with it.
std::shared_ptr<KVDMXFixturePreset> presetReplacedAt(const QString& destination)
{
    // Null for other types, which have no entry in the preset index. Callers must ask before the
    // file is replaced.
    return SharedFolders::extension(destination) == kFixtureType ? KVDMXFixturePreset::readFile(destination) : nullptr;
}

HTTPResponse textResponse(const QString& text)
{
    return HTTPResponse::fromData(text.toUtf8(), kTextType);
}

bool ensureFolder(const QString& path, const char* created, const char* failed)
{
    if (QFileInfo(path).isDir())
        return true;
    // Another connection's thread may make it at the same moment.
    const bool made = QDir().mkdir(path) || QFileInfo(path).isDir();
    Log::info("%s", made ? created : failed);
    return made;
}

unsigned statusFor(MultipartUpload::Problem problem)
{
    switch (problem) {
    case MultipartUpload::Problem::DiskFull:
        return kInsufficientStorage;
    case MultipartUpload::Problem::WriteFailed:
        return kServerError;
    case MultipartUpload::Problem::Stopped:
        return kUnavailable;
    case MultipartUpload::Problem::TooLarge:
        return kTooLarge;
    default:
        return kBadRequest;
    }
}

// A page that says what was refused for which file, and why.
HTTPResponse refusalResponse(unsigned status, const QString& title, const QString& fileName, const QString& why)
{
    // All three values go in with one arg() call, so a file name that holds "%3" is shown as it
    // is.
    const QString page = QString(kRefusalPage).arg(title, fileName.toHtmlEscaped(), why.toHtmlEscaped());
    return HTTPResponse::fromData(status, page.toUtf8(), kPageType);
}

bool isSideEffectMethod(const QByteArray& method)
{
    return method != "GET" && method != "HEAD";
}
} // namespace

// The later initialisers read settings_, since the parameter has been moved from. This needs
// settings_ to be declared before folders_, and folders_ before pages_.
FileServerHTTPConnection::FileServerHTTPConnection(Settings settings)
    : settings_(std::move(settings))
    , folders_(settings_.home)
    , pages_(folders_, settings_.deviceName, settings_.deviceAddress)
{
}

bool FileServerHTTPConnection::isPasswordProtected(const QByteArray&) const
{
    return true;
}

QString FileServerHTTPConnection::realm() const
{
    return QString::fromLatin1(kRealm);
}

std::optional<QString> FileServerHTTPConnection::passwordForUser(const QString& user) const
{
    // One user name is known. Any other, or settings without a password function, gets no
    // password.
    if (user != QLatin1String(kUserName) || !settings_.password)
        return std::nullopt;
    return settings_.password();
}

bool FileServerHTTPConnection::supportsMethod(const QByteArray& method, const QByteArray& uri) const
{
    return method == "POST" || HTTPConnection::supportsMethod(method, uri);
}

// The size is not used. The destination is found only when the part's header gives a file name, so
// the request's URI is copied into the callback; the callback also holds this, so the upload must
// not outlive the connection.
void FileServerHTTPConnection::prepareForBodyWithSize(quint64, const QByteArray& uri)
{
    uploadIsWysiwyg_ = false;
    upload_ = std::make_unique<MultipartUpload>(
        [this, uri](const QString& name, QString* refusal) { return uploadDestination(uri, name, refusal); });
}

void FileServerHTTPConnection::processBodyData(QByteArrayView piece)
{
    // A body that arrives unprepared is taken with an empty URI, which names no project folder.
    if (!upload_)
        prepareForBodyWithSize(0, QByteArray());
    upload_->append(piece);
}

HTTPResponse FileServerHTTPConnection::httpResponse(const QByteArray& method, const QByteArray& uri, bool hadBody)
{
    if (hadBody) {
        // Moved out, so that the upload ends with this call and the connection's next request
        // starts without one.
        const std::unique_ptr<MultipartUpload> upload = std::move(upload_);
        if (!upload || !upload->hasPartHeader())
            return HTTPResponse::none();
        if (std::optional<HTTPResponse> failure = finishUpload(*upload))
            return *failure;
    }
    // The form posts to its page's own URL, so after a stored upload this answers with that page,
    // built anew.
    return routeResponse(method, uri);
}

HTTPResponse FileServerHTTPConnection::routeResponse(const QByteArray& method, const QByteArray& uri)
{
    if (kRefusedTargets.contains(uri))
        return HTTPResponse::none();
    for (const auto& [target, type] : kListTargets) {
        if (uri == target)
            return textResponse(createGenericBrowseableIndexForFileTypes(type));
    }
    return parameterRouteResponse(method, QueryString::routeName(uri), uri);
}

// Named routes compare the target without its query. A route that lacks its parameter gets none(),
// except /list_wysiwyg, which falls back to the path route.
HTTPResponse FileServerHTTPConnection::parameterRouteResponse(
    const QByteArray& method, const QByteArray& route, const QByteArray& uri)
{
    const auto parameter
        = [&uri](const char* key) { return QueryString::routeParameter(uri, QString::fromLatin1(key)); };
    if (route == "/list_wysiwyg") {
        if (const std::optional<QString> project = parameter("project"))
            return textResponse(wysiwygContentsForProject(*project));
        return pathResponse(uri);
    }
    if (route == "/delete" || route == "/requp_wysiwyg") {
        // These change files: never on a GET or HEAD, which links and pre-fetches send.
        if (!isSideEffectMethod(method))
            return HTTPResponse::fromStatus(kMethodNotAllowed);
        const std::optional<QString> value = parameter(route == "/delete" ? "file" : "project");
        if (!value)
            return HTTPResponse::none();
        return route == "/delete" ? deleteFile(*value) : createWysiwygProject(*value);
    }
    if (route == "/requp") {
        const std::optional<QString> name = parameter("file");
        return name ? uploadPreCheck(*name) : HTTPResponse::none();
    }
    if (route == "/getpath") {
        const std::optional<QString> which = parameter("folder");
        return which ? folderName(*which) : HTTPResponse::none();
    }
    if (route == "/getarchive")
        return archiveDownload(uri);
    if (route == "/archive")
        return HTTPResponse::fromData(pages_.createArchiveIndex().toUtf8(), kPageType);
    return pathResponse(uri);
}

// Looks for a file first and then for a folder. "/Images/" is tried as the file Images/index.html,
// so a folder's own index page goes before the built one; without it the folder gets a listing.
HTTPResponse FileServerHTTPConnection::pathResponse(const QByteArray& uri) const
{
    if (kRootPageTargets.contains(uri))
        return HTTPResponse::fromData(pages_.createBrowseableRootIndex().toUtf8(), kPageType);
    QByteArray filePart = QueryString::routeName(uri);
    while (filePart.startsWith('/'))
        filePart.remove(0, 1);
    if (filePart.isEmpty() || filePart.endsWith('/'))
        filePart += "index.html";
    const std::optional<QString> file = folders_.pathBelowHome(QueryString::decoded(filePart));
    // A file that exists but is not shared ends the search here, without a folder page.
    if (file && QFileInfo(*file).isFile())
        return folders_.isShared(*file) ? HTTPResponse::fromFile(*file) : HTTPResponse::none();
    const std::optional<QString> folder = folders_.pathBelowHome(QueryString::decoded(uri));
    if (!folder)
        return HTTPResponse::none();
    // A folder that does not exist gets a page without rows; an existing one only when shared.
    const bool exists = QFileInfo::exists(*folder) || QFileInfo(*folder).isSymLink();
    // A link whose target is missing does not exist for QFileInfo::exists(), so the isSymLink()
    // above brings it under this check too.
    if (exists && !folders_.isShared(*folder))
        return HTTPResponse::none();
    return HTTPResponse::fromData(pages_.createBrowseableIndex(*folder, pageFolder(uri)).toUtf8(), kPageType);
}

// A folder's page reached without the final "/" names the folder by the URL's last component.
QString FileServerHTTPConnection::pageFolder(const QByteArray& uri)
{
    // /Documents/My%20Files gives "My Files", which fileRow() encodes again for its links.
    const QByteArray route = QueryString::routeName(uri);
    return route.endsWith('/') ? QString() : QueryString::decoded(route.mid(route.lastIndexOf('/') + 1));
}

QString FileServerHTTPConnection::createGenericBrowseableIndexForFileTypes(int type)
{
    // Remembered so that deleteFile() can answer with the list this connection last asked for.
    currentBrowseType_ = type;
    switch (type) {
    case 0:
        return textList(namesIn(folders_.projects(), kProjectTypes) + namesIn(folders_.fixtures(), kFixtureTypes)
            + namesIn(folders_.images(), kListedPictureTypes) + namesIn(folders_.documents(), kDocumentTypes));
    case 1:
        return textList(namesIn(folders_.projects(), kProjectTypes));
    case 2:
        return textList(namesIn(folders_.fixtures(), kFixtureTypes));
    case 3:
        return textList(namesIn(folders_.images(), kPictureTypes));
    case 4:
        return textList(namesIn(folders_.documents(), kDocumentTypes));
    case 5:
        return textList(namesIn(folders_.visualiser(), {}, true));
    default:
        return QString();
    }
}

QString FileServerHTTPConnection::wysiwygContentsForProject(const QString& project) const
{
    // The name becomes part of a path, so one that is not plain gives an empty list.
    if (!SharedFolders::isPlainName(project))
        return QString();
    return textList(namesIn(folders_.visualiser() + "/" + project, kWysiwygTypes));
}

// Refusals come before anything is touched: a protected name gets a page with the reason, while a
// name without a folder, a missing file or an unshared folder gets none().
HTTPResponse FileServerHTTPConnection::deleteFile(const QString& name)
{
    if (const std::optional<QString> refusal = ProtectedFileName::refusal(name))
        return refusalResponse(kBadRequest, kDeleteRefused, name, *refusal);
    const std::optional<QString> folder = folders_.folderFor(name, SharedFolders::Use::Delete);
    if (!folder || !SharedFolders::isPlainName(name))
        return HTTPResponse::none();
    const QString path = *folder + "/" + name;
    const QFileInfo file(path);
    if ((!file.exists() && !file.isSymLink()) || !folders_.isShared(*folder))
        return HTTPResponse::none();
    bool removed = false;
    // The lambda holds references to locals and its result is read right after, so make() has to
    // have run it, or given it up, by the time it returns.
    const bool made = settings_.changes->make([this, &path, &name, &removed] {
        const bool isFixture = SharedFolders::extension(name) == kFixtureType;
        // Read before the removal: the manufacturer and model that find the index entry are taken
        // from the file itself.
        const std::shared_ptr<KVDMXFixturePreset> preset = isFixture ? KVDMXFixturePreset::readFile(path) : nullptr;
        removed = QFile::remove(path);
        if (preset
            && FixturePresetIndex(folders_.presetIndex())
                   .removeEntries(
                       preset->manufacturerName().value_or(QString()), preset->modelName().value_or(QString()), path))
            post(FileSharingNotification::FixturePresetDeleted);
    });
    if (!made || !removed)
        return HTTPResponse::none();
    return textResponse(createGenericBrowseableIndexForFileTypes(currentBrowseType_));
}

// Tells a client what an upload of this name would meet. Nothing is reserved, and the upload
// itself checks the name again and replaces an existing file.
HTTPResponse FileServerHTTPConnection::uploadPreCheck(const QString& name) const
{
    const std::optional<QString> folder = folders_.folderFor(name, SharedFolders::Use::Upload);
    if (!folder || !SharedFolders::isPlainName(name))
        return HTTPResponse::none();
    const QFileInfo file(*folder + "/" + name);
    return textResponse(file.exists() || file.isSymLink() ? "upreq_fileexists" : "upreq_allowed");
}

HTTPResponse FileServerHTTPConnection::createWysiwygProject(const QString& project) const
{
    // The new folder does not exist yet, so its parent is tested for being shared.
    if (!SharedFolders::isPlainName(project) || !folders_.isShared(folders_.visualiser()))
        return HTTPResponse::none();
    const QString path = folders_.visualiser() + "/" + project;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return textResponse("upreq_folderexists");
    return textResponse(QDir().mkdir(path) ? "upreq_foldercreated" : "upreq_foldercreatefail");
}

HTTPResponse FileServerHTTPConnection::folderName(const QString& which) const
{
    if (which == "documents")
        return textResponse(QFileInfo(folders_.documents()).fileName());
    if (which == "library")
        return textResponse(QFileInfo(folders_.library()).fileName());
    return HTTPResponse::none();
}

HTTPResponse FileServerHTTPConnection::archiveDownload(const QByteArray& uri)
{
    // Without a shared documents folder, or when the archive file cannot be made below, the target
    // is treated as an ordinary path.
    if (!QFileInfo(folders_.documents()).isDir() || !folders_.isShared(folders_.documents()))
        return pathResponse(uri);
    // Wall-clock time made without a time zone look-up: 12:00 UTC with an offset of 7200 seconds
    // gives 14:00, still marked as UTC. The zip entries carry it.
    const QDateTime now = QDateTime::currentDateTimeUtc().addSecs(settings_.utcOffsetSeconds);
    // Shared ownership, as the response reads the stream after this method has returned.
    auto archive = std::make_shared<ArchiveStream>(archivedFiles(), now, folders_.archive());
    return archive->isOpen() ? HTTPResponse::fromStream(archive, folders_.archive()) : pathResponse(uri);
}

QStringList FileServerHTTPConnection::archivedFiles() const
{
    // Zip entries carry bare file names. The type lists have nothing in common, so two different
    // folders cannot give the same entry name.
    const QList<std::pair<QString, QStringList>> sources{{folders_.documents(), kArchivedDocumentTypes},
        {folders_.projects(), kProjectTypes}, {folders_.fixtures(), kFixtureTypes},
        {folders_.images(), kListedPictureTypes}};
    QStringList paths;
    for (const auto& [folder, types] : sources) {
        for (const QString& name : namesIn(folder, types))
            paths << folder + "/" + name;
    }
    return paths;
}

// Nothing when the file was stored, else the answer that says why not.
std::optional<HTTPResponse> FileServerHTTPConnection::finishUpload(MultipartUpload& upload)
{
    MultipartUpload::Result result = upload.finish();
    // Taken before replaceWith() gets the file, for the log line below.
    const qint64 size = result.file ? result.file->size() : 0;
    // An archive is unpacked from the upload itself: it never takes the place of a file of its name.
    const bool isArchive = SharedFolders::extension(result.destination) == kZipType;
    // Starts as true for an archive, so that the branch for a failed store passes it by.
    bool stored = isArchive;
    std::shared_ptr<KVDMXFixturePreset> replaced;
    // make() gives false when the server is stopping; the change itself reports a failed replace
    // through `stored`. The old preset is read first, since replacing the file loses its names.
    // Without a file neither branch runs, and the problem that finish() found stands.
    if (result.file && !isArchive && !settings_.changes->make([&result, &stored, &replaced] {
            replaced = presetReplacedAt(result.destination);
            stored = FileStore::replaceWith(*result.file, result.destination);
        })) {
        result.problem = MultipartUpload::Problem::Stopped;
        result.refusal = kStopping;
    } else if (result.file && !stored) {
        result.problem = MultipartUpload::Problem::WriteFailed;
        result.refusal = QStringLiteral("The file could not be stored.");
    }
    // announceUpload() may unpack an archive and set a problem, so the same test is made again
    // after it.
    if (result.problem == MultipartUpload::Problem::None)
        announceUpload(result, replaced);
    if (result.problem == MultipartUpload::Problem::None) {
        Log::info(QStringLiteral("Received the upload \"%1\" (%2 bytes)").arg(upload.fileName()).arg(size));
        return std::nullopt;
    }
    Log::warning(QStringLiteral("Upload of \"%1\" failed: %2").arg(upload.fileName(), result.refusal));
    return refusalResponse(statusFor(result.problem), kUploadFailed, upload.fileName(), result.refusal);
}

// Called with the file name from the part's header. Each way to nullopt first fills in `refusal`,
// which becomes the reason on the refusal page.
std::optional<QString> FileServerHTTPConnection::uploadDestination(
    const QByteArray& uri, const QString& name, QString* refusal)
{
    const QString extension = SharedFolders::extension(name);
    if (!SharedFolders::isPlainName(name) || name == kHiddenEntry) {
        *refusal = QStringLiteral("This file name is not allowed.");
        return std::nullopt;
    }
    if (const std::optional<QString> protectedFile = ProtectedFileName::refusal(name)) {
        *refusal = *protectedFile;
        return std::nullopt;
    }
    const QList<QByteArray> components = QueryString::routeName(uri).split('/');
    const QByteArray visualiserFolder = QFileInfo(folders_.visualiser()).fileName().toLatin1();
    // A target with the visualiser folder as its last component but one uploads into a project:
    // "/a/b/Stage1" splits into "", "a", "b" and "Stage1", and "b" is compared. announceUpload()
    // reads the flag later.
    uploadIsWysiwyg_ = components.size() >= 2 && components.at(components.size() - 2) == visualiserFolder;
    const QStringList& types = uploadIsWysiwyg_ ? kWysiwygUploadTypes : kUploadTypes;
    if (!types.contains(extension)) {
        *refusal = QStringLiteral("Files of the type \"%1\" are not taken here.").arg(extension);
        return std::nullopt;
    }
    std::optional<QString> folder;
    if (uploadIsWysiwyg_) {
        const QString project = QueryString::decoded(components.last());
        // A project name that is not plain leaves `folder` empty, and the test below refuses the
        // upload.
        if (SharedFolders::isPlainName(project))
            folder = folders_.visualiser() + "/" + project;
    } else {
        folder = folders_.folderFor(name, SharedFolders::Use::Upload);
        if (folder && (*folder == folders_.documents() || *folder == folders_.projects()))
            ensureDocumentFolders();
    }
    if (!folder || !QFileInfo(*folder).isDir() || !folders_.isShared(*folder)) {
        *refusal = QStringLiteral("The folder for this file does not exist.");
        return std::nullopt;
    }
    return *folder + "/" + name;
}

// Posts the notifications of a stored upload and unpacks an archive, noting what went wrong.
void FileServerHTTPConnection::announceUpload(
    MultipartUpload::Result& result, const std::shared_ptr<KVDMXFixturePreset>& replaced)
{
    const QString& destination = result.destination;
    const QString extension = SharedFolders::extension(destination);
    // An archive is unpacked straight from the temporary upload file and outside the change below,
    // because each of its entries goes to the main thread by itself.
    if (extension == kZipType)
        unzipArchive(result.file->fileName(), result);
    // One change holds the index update and the notifications, so observers of NewFileUploaded
    // find the index already brought up to date.
    settings_.changes->make([this, &destination, &extension, &replaced] {
        if (uploadIsWysiwyg_)
            post(FileSharingNotification::WYSIWYGUpload);
        else if (extension == kFixtureType)
            addToUserPresetList(destination, replaced);
        post(FileSharingNotification::NewFileUploaded);
    });
}

void FileServerHTTPConnection::addToUserPresetList(
    const QString& path, const std::shared_ptr<KVDMXFixturePreset>& replaced) const
{
    const FixturePresetIndex index(folders_.presetIndex());
    // The old entry goes first: the new file has the same path but may name another manufacturer
    // or model, and then the old entry would stay behind.
    if (replaced)
        index.removeEntries(
            replaced->manufacturerName().value_or(QString()), replaced->modelName().value_or(QString()), path);
    if (const std::shared_ptr<KVDMXFixturePreset> preset = KVDMXFixturePreset::readFile(path))
        index.addEntry(preset->manufacturerName().value_or(QString()), preset->modelName().value_or(QString()), path);
    post(NotificationName::FixturePresetAdded);
}

// Each entry is written beside its destination here and put in place on the main thread; a
// stopping server ends the unpack at the next entry.
void FileServerHTTPConnection::unzipArchive(const QString& path, MultipartUpload::Result& result)
{
    QFile zip(path);
    ZipArchiveReader::Outcome outcome = ZipArchiveReader::Outcome::NotAnArchive;
    QString protectedEntry;
    UnpackFailures failures;
    // Once a protected name has been seen this stays true for later names, and the name is kept
    // for the message.
    const auto refuses = [&protectedEntry](const QString& name) {
        if (ProtectedFileName::refusal(name))
            protectedEntry = name;
        return !protectedEntry.isEmpty();
    };
    if (zip.open(QIODevice::ReadOnly)) {
        outcome = ZipArchiveReader::readEntries(
            zip, [this, &failures](const ZipArchiveReader::Entry& entry) { return unpackEntry(entry, failures); },
            QStorageInfo(folders_.documents()).bytesAvailable(), refuses,
            [this] { return settings_.changes->isStopped(); });
    }
    zip.close();
    // Outcomes are looked at before write failures, so a stop is reported as a stop even when some
    // entries had failed by then.
    if (outcome == ZipArchiveReader::Outcome::NotAnArchive) {
        result.problem = MultipartUpload::Problem::Refused;
        result.refusal = QStringLiteral("The file is not a zip archive, or it is damaged; nothing was unpacked.");
    } else if (outcome == ZipArchiveReader::Outcome::TooLarge) {
        result.problem = MultipartUpload::Problem::TooLarge;
        result.refusal = QStringLiteral("The archive holds more than %1 files or unpacks to more than %2 MiB (or more "
                                        "than the disk holds); nothing was unpacked.")
                             .arg(ZipArchiveReader::kMaxEntries)
                             .arg(ZipArchiveReader::kMaxTotalBytes >> 20);
    } else if (outcome == ZipArchiveReader::Outcome::Refused) {
        result.problem = MultipartUpload::Problem::Refused;
        // The second refusal() can be dereferenced, as protectedEntry is set only to a name that
        // has one.
        result.refusal = QStringLiteral("The archive holds \"%1\". %2 Nothing was unpacked.")
                             .arg(protectedEntry, *ProtectedFileName::refusal(protectedEntry));
    } else if (outcome == ZipArchiveReader::Outcome::Stopped) {
        result.problem = MultipartUpload::Problem::Stopped;
        result.refusal = kStopping;
    } else if (failures.count > 0) {
        // Entries already in place stay there; one full-disk failure decides the status for them
        // all.
        result.problem = failures.diskFull ? MultipartUpload::Problem::DiskFull : MultipartUpload::Problem::WriteFailed;
        result.refusal = QStringLiteral("%1 of the archive's files could not be written%2; the others were unpacked.")
                             .arg(failures.count)
                             .arg(failures.diskFull ? QStringLiteral(" (the disk is full)") : QString());
    }
}

bool FileServerHTTPConnection::unpackEntry(const ZipArchiveReader::Entry& entry, UnpackFailures& failures)
{
    const std::optional<QString> folder = folders_.folderFor(entry.fileName, SharedFolders::Use::Unzip);
    // An entry with no folder for its name is passed over without counting as a failure.
    if (entry.fileName == kHiddenEntry || !folder)
        return true;
    if (*folder == folders_.documents() || *folder == folders_.projects())
        ensureDocumentFolders();
    const QString destination = *folder + "/" + entry.fileName;
    // Made in the destination folder, and so on the same file system, and hidden by its leading
    // dot until it is put in place.
    QTemporaryFile file(*folder + "/.ostrella-unzip-XXXXXX");
    // Cleared, so that an ENOSPC left by an earlier call is not taken for this entry's.
    errno = 0;
    // The tests stop at the first failure. flush() pushes out buffered bytes, so a full disk shows
    // here and not after the old file is replaced.
    const bool written
        = folders_.isShared(*folder) && file.open() && file.write(entry.bytes) == entry.bytes.size() && file.flush();
    bool stored = false;
    const bool made = written && settings_.changes->make([this, &file, &destination, &stored] {
        const std::shared_ptr<KVDMXFixturePreset> replaced = presetReplacedAt(destination);
        stored = FileStore::replaceWith(file, destination);
        if (!stored)
            return;
        if (SharedFolders::extension(destination) == kFixtureType)
            addToUserPresetList(destination, replaced);
        post(FileSharingNotification::NewFileUploaded);
    });
    if (!stored) {
        ++failures.count;
        failures.diskFull = failures.diskFull || errno == ENOSPC;
    }
    // Goes on after a change that ran, even if its replace failed, and after a failed write while
    // the server runs. A written entry whose change was refused means the server is stopping, and
    // ends the unpack.
    return made || (!written && !settings_.changes->isStopped());
}

void FileServerHTTPConnection::ensureDocumentFolders() const
{
    // mkdir() makes one level, so the projects folder is tried only once the documents folder is
    // there.
    if (ensureFolder(folders_.documents(), "Created docs folder", "Failed creating docs folder"))
        ensureFolder(folders_.projects(), "Created app docs folder", "Failed creating app docs folder");
}

// Only ever inside a change on the main thread, so that observers hear of it before the answer.
void FileServerHTTPConnection::post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}
