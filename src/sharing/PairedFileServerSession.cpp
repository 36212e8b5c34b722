/*
 * Decodes each request as a keyed archive, picks a handler by its message kind and returns the
 * bytes to send, leaving the socket work to the caller. Pairing sets the flag and address that
 * every other request is checked against. An upload takes two calls: answer grants it, then
 * receiveUpload gets the data and checks the peer again. Paths sent by the peer for download or
 * deletion pass through servedFile, while uploads are reduced to a plain name. Changes to fixture
 * files are carried over to the preset index.
 */
#include "sharing/PairedFileServerSession.h"

#include "platform/foundation/ArchiveClassRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "sharing/FileStore.h"
#include "sharing/ProtectedFileName.h"
#include "show/FixturePresetIndex.h"
#include "show/KVDMXFixturePreset.h"
#include "show/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {
const QString kMessage = QStringLiteral("Message");
const QString kFiles = QStringLiteral("Files");
const QString kProjectType = QStringLiteral("ostrella");
const QString kFixtureType = QStringLiteral("qtxfixture");
const QString kAutosave = ProjectFile::kAutosaveName + "." + ProjectFile::kFileExtension;
const QString kDSStore = QStringLiteral(".DS_Store");
constexpr int kCodeDigits = 4;

using Dictionary = ArchiveValue::Dictionary;

// A missing key and a value that is no string both read as empty, so callers need no separate
// check.
QString stringIn(const Dictionary& dictionary, const QString& key)
{
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? QString() : found->second.toString().value_or(QString());
}

// Tells an absent key from an empty value: a request with an empty passcode is an attempt, one
// without the key is not.
bool has(const Dictionary& dictionary, const QString& key)
{
    return dictionary.find(key) != dictionary.end();
}

QStringList stringsIn(const Dictionary& dictionary, const QString& key)
{
    QStringList strings;
    const auto found = dictionary.find(key);
    if (found == dictionary.end() || !found->second.array())
        return strings;
    for (const ArchiveValue& value : *found->second.array()) {
        if (const std::optional<QString> text = value.toString())
            strings.append(*text);
    }
    return strings;
}

// The kind is set last, so it wins over a message key already in the dictionary.
PairedFileServerSession::Answer message(const QString& kind, Dictionary more = {})
{
    more[kMessage] = ArchiveValue::fromString(kind);
    return {PairedFileServerSession::encode(more), false, true};
}

// Requests hold plain values only: no class is allowed.
std::shared_ptr<Dictionary> decode(const QByteArray& bytes)
{
    static const ArchiveClassRegistry noClasses;
    return KeyedUnarchiver::unarchiveValue(bytes, noClasses).dictionary();
}

// The closing slash keeps a sibling from matching as a prefix: "/d/projects/" does not begin
// "/d/projects2/a". A folder that does not exist gives an empty string, which callers must not use
// as a prefix.
QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + "/";
}
} // namespace

PairedFileServerSession::PairedFileServerSession(SharedFolders folders, Observer observer, Clock& clock)
    : folders_(std::move(folders))
    , observer_(std::move(observer))
    , clock_(clock)
{
}

QByteArray PairedFileServerSession::encode(const Dictionary& message)
{
    return KeyedArchiver::archivedData(ArchiveValue::fromDictionary(message));
}

PairedFileServerSession::Answer PairedFileServerSession::answer(const QByteArray& request, const QString& peerAddress)
{
    const std::shared_ptr<Dictionary> decoded = request.size() <= kMaxRequestBytes ? decode(request) : nullptr;
    if (!decoded)
        return {{}, false, false};
    const QString kind = stringIn(*decoded, kMessage);
    // Handled before the peer check, because a computer that is not paired yet has to get through
    // here.
    if (kind == "RequestConnection")
        return requestConnection(*decoded, peerAddress);
    // The default answer is complete and has no bytes, so the connection closes without a reply.
    if (!servesPeer(peerAddress))
        return {};
    if (kind == "ListFiles") {
        const ArchiveValue files
            = ArchiveValue::fromArray(presetFilesToServe(stringIn(*decoded, "RequestedFileTypes")));
        return message("FileList", {{kFiles, files}});
    }
    if (kind == "DownloadFiles")
        return downloadFiles(*decoded);
    // The reply here is a bare archived string, not a dictionary with a message kind.
    if (kind == "UploadFilesRequest")
        return {KeyedArchiver::archivedData(ArchiveValue::fromString("OK")), true, true};
    if (kind == "DeleteFiles")
        return deleteFiles(*decoded);
    return {};
}

bool PairedFileServerSession::servesPeer(const QString& peerAddress) const
{
    // Both parts are needed: a refusal clears the flag but leaves the address in place.
    return isPaired_ && peerAddress == pairedAddress_;
}

PairedFileServerSession::Answer PairedFileServerSession::requestConnection(
    const Dictionary& request, const QString& peerAddress)
{
    UserDefaults& settings = UserDefaults::standard();
    const QString host = stringIn(request, "ClientHostName");
    const QString machine = settings.stringForKey(kClientMachineKey).value_or(QString());
    // Anyone may ask to pair; a refusal ends the pairing only when it answers the paired
    // computer's own address, so that no one else can unpair it.
    const auto refuse = [this, &peerAddress](const QString& kind) {
        if (peerAddress == pairedAddress_)
            isPaired_ = false;
        return message(kind);
    };
    // Once a machine name is stored, another host is turned away before its code is looked at, so
    // it does not add to the wrong codes.
    if (!machine.isEmpty() && host != machine)
        return refuse("DeviceAlreadyPaired");
    if (!has(request, "Passcode"))
        return refuse("RequestRequiresPasscode");
    // Checked before the code is compared, so even the right code goes unanswered while the limit
    // is reached. The empty answer bypasses refuse and leaves an existing pairing alone.
    if (throttled())
        return {};
    // An empty host name is rejected too, since storing it would read back as no machine being
    // paired. It counts as a wrong code.
    if (host.isEmpty() || stringIn(request, "Passcode") != passcode()) {
        noteWrongCode();
        return refuse("PasscodeRejected");
    }
    isPaired_ = true;
    pairedAddress_ = peerAddress;
    settings.setString(kClientMachineKey, host);
    if (observer_.paired)
        observer_.paired(host);
    return message("PasscodeAccepted");
}

// The times are kept oldest first, so expired ones are dropped from the front. With wrong codes at
// 0, 10, 20, 30 and 40 seconds, an attempt at 59 is throttled; at 60 the first expires, four
// remain and the attempt is let through.
bool PairedFileServerSession::throttled()
{
    const Clock::TimePoint now = clock_.now();
    while (!wrongCodes_.empty() && now - wrongCodes_.front() >= kWrongCodeWindow)
        wrongCodes_.pop_front();
    return int(wrongCodes_.size()) >= kMaxWrongCodes;
}

void PairedFileServerSession::noteWrongCode()
{
    wrongCodes_.push_back(clock_.now());
    Log::warning("Paired file server: wrong pairing code");
}

QString PairedFileServerSession::passcode()
{
    const QString stored = UserDefaults::standard().stringForKey(kClientCodeKey).value_or(QString());
    // A stored code of any other length is replaced, not shown.
    return stored.size() == kCodeDigits ? stored : createRandomPasscode();
}

QString PairedFileServerSession::createRandomPasscode()
{
    // The bound is exclusive, giving 0 to 9999, and zeros fill the left: 42 becomes "0042". Bound
    // and digit count must change together, or passcode would reject its own codes.
    const QString code
        = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(10000), kCodeDigits, 10, QChar('0'));
    UserDefaults::standard().setString(kClientCodeKey, code);
    return code;
}

// The recorded wrong codes stay, so unpairing does not lift the throttle.
void PairedFileServerSession::unpair()
{
    Log::info("Unpair");
    isPaired_ = false;
    pairedAddress_.clear();
    UserDefaults& settings = UserDefaults::standard();
    settings.removeObjectForKey(kClientCodeKey);
    settings.removeObjectForKey(kClientMachineKey);
    createRandomPasscode();
}

// Fixtures first, then projects (without the autosave).
ArchiveValue::Array PairedFileServerSession::presetFilesToServe(const QString& requestedType) const
{
    // A request without a type reads as empty and lists both folders.
    const bool all = requestedType.isEmpty() || requestedType == "AllFiles";
    ArchiveValue::Array files;
    const auto add = [&files](const QString& folder, bool project) {
        for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
            if (name == kDSStore || (project && name == kAutosave))
                continue;
            Dictionary entry{{"Filename", ArchiveValue::fromString(name)},
                {"Filepath", ArchiveValue::fromString(folder + "/" + name)}};
            if (project) {
                entry["mfg"] = ArchiveValue::fromString("mfg");
                entry["model"] = ArchiveValue::fromString("model");
            }
            files.push_back(ArchiveValue::fromDictionary(std::move(entry)));
        }
    };
    if (all || requestedType == "FixtureFiles")
        add(folders_.fixtures(), false);
    if (all || requestedType == "ProjectFiles")
        add(folders_.projects(), true);
    return files;
}

// Resolving the path first means that ".." and symbolic links are judged by where they lead. What
// follows the folder must be a bare name: with root "/d/projects/", "/d/projects/a.ostrella" is
// served and "/d/projects/sub/a.ostrella" is not.
std::optional<QString> PairedFileServerSession::servedFile(const QString& path) const
{
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    const QString canonical = file.canonicalFilePath();
    for (const QString& folder : {folders_.projects(), folders_.fixtures()}) {
        const QString root = canonicalFolder(folder);
        if (!root.isEmpty() && canonical.startsWith(root) && !canonical.mid(root.size()).contains('/'))
            return canonical;
    }
    return std::nullopt;
}

PairedFileServerSession::Answer PairedFileServerSession::downloadFiles(const Dictionary& request) const
{
    ArchiveValue::Array data;
    ArchiveValue::Array sent;
    ArchiveValue::Array failed;
    qsizetype total = 0;
    for (const QString& path : stringsIn(request, kFiles)) {
        const std::optional<QString> served = servedFile(path);
        QFile file(served.value_or(QString()));
        // The size is tested before reading, and a file that does not fit does not end the loop.
        // After 20 MB, a 6 MB file fails against the 24 MB cap, but a following 3 MB file is still
        // sent.
        if (!served || total + file.size() > kMaxDownloadBytes || !file.open(QIODevice::ReadOnly)) {
            failed.push_back(ArchiveValue::fromString(path));
            continue;
        }
        const QByteArray bytes = file.readAll();
        total += bytes.size();
        // Data and path are added together, so equal indexes in the two lists belong to the same
        // file. The path goes back as the peer wrote it, not in canonical form.
        data.push_back(ArchiveValue::fromData(bytes));
        sent.push_back(ArchiveValue::fromString(path));
    }
    return message("DownloadFiles",
        {{"DLFiles", ArchiveValue::fromArray(std::move(data))},
            {"DLFilesSuccess", ArchiveValue::fromArray(std::move(sent))},
            {"DLFilesFail", ArchiveValue::fromArray(std::move(failed))}});
}

PairedFileServerSession::Answer PairedFileServerSession::deleteFiles(const Dictionary& request)
{
    for (const QString& path : stringsIn(request, kFiles)) {
        const std::optional<QString> served = servedFile(path);
        // The console's own files are never deleted from here, as they are never replaced.
        if (!served || ProtectedFileName::refusal(QFileInfo(*served).fileName()))
            continue;
        const bool fixture = SharedFolders::extension(*served) == kFixtureType;
        // Read before the removal, because the index entry is found by names that are stored
        // inside the file.
        const std::shared_ptr<KVDMXFixturePreset> preset = fixture ? KVDMXFixturePreset::readFile(*served) : nullptr;
        // If the removal fails, the index entry stays with its file. Projects and unreadable
        // fixtures have no preset and leave the index untouched.
        if (!QFile::remove(*served) || !preset)
            continue;
        FixturePresetIndex(folders_.presetIndex())
            .removeEntries(
                preset->manufacturerName().value_or(QString()), preset->modelName().value_or(QString()), *served);
    }
    // Called once after the loop, even when no file was deleted.
    if (observer_.fixturesDeleted)
        observer_.fixturesDeleted();
    return message("DeleteFilesCompleted");
}

void PairedFileServerSession::receiveUpload(const QByteArray& data, const QString& peerAddress)
{
    const std::shared_ptr<Dictionary> decoded = data.size() <= kMaxUploadBytes ? decode(data) : nullptr;
    // The pairing may have ended between the "OK" and the end of the upload, so the peer is
    // checked again.
    if (!decoded || stringIn(*decoded, kMessage) != "UploadFiles" || !servesPeer(peerAddress))
        return;
    const QStringList names = stringsIn(*decoded, kFiles);
    const auto contents = decoded->find("ULFiles");
    if (contents == decoded->end() || !contents->second.array())
        return;
    const ArchiveValue::Array& files = *contents->second.array();
    // Names and contents are matched by index, and the shorter list sets the end.
    for (size_t index = 0; index < files.size() && index < size_t(names.size()); ++index) {
        // Folders in the sent name are dropped: "x/y/a.ostrella" is stored as "a.ostrella".
        if (const std::optional<QByteArray> bytes = files[index].toData())
            storeUpload(QFileInfo(names[int(index)]).fileName(), *bytes);
    }
    if (observer_.fixturesAdded)
        observer_.fixturesAdded();
}

// Written whole under the plain name; an uploaded fixture replaces its index entry.
void PairedFileServerSession::storeUpload(const QString& name, const QByteArray& bytes)
{
    const QString type = SharedFolders::extension(name);
    if (!SharedFolders::isPlainName(name) || (type != kProjectType && type != kFixtureType))
        return;
    const QString folder = type == kProjectType ? folders_.projects() : folders_.fixtures();
    QDir().mkpath(folder);
    const QString destination = folder + "/" + name;
    // Read before the file is overwritten: the new version may carry another manufacturer or
    // model, and the old entry is removed under the old names.
    const std::shared_ptr<KVDMXFixturePreset> old
        = type == kFixtureType ? KVDMXFixturePreset::readFile(destination) : nullptr;
    if (!FileStore::storeBytes(bytes, destination) || type != kFixtureType)
        return;
    const std::shared_ptr<KVDMXFixturePreset> preset = KVDMXFixturePreset::readFile(destination);
    if (!preset)
        return;
    const FixturePresetIndex index(folders_.presetIndex());
    if (old)
        index.removeEntries(
            old->manufacturerName().value_or(QString()), old->modelName().value_or(QString()), destination);
    index.addEntry(
        preset->manufacturerName().value_or(QString()), preset->modelName().value_or(QString()), destination);
}
