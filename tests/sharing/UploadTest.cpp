/*
 * Sends form uploads through a file server connection and looks at what reaches the disk, the
 * preset index, the log and the answer page. An upload goes in three steps that must keep their
 * order: the size and address are announced, the body arrives in pieces, and the response is asked
 * for, which ends the upload. A file is first written beside its destination, so the tests also
 * look for .ostrella-* leftovers. Archives are unpacked into the same folders by extension. The
 * last tests take the archive reader and the form parser on their own.
 */
#include "FileServerFixture.h"
#include "LogCapture.h"
#include "PostRecorder.h"
#include "SmallDisk.h"
#include "UploadTestBytes.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "sharing/FileSharingNotifications.h"
#include "sharing/MultipartUpload.h"
#include "sharing/ZipArchiveReader.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"

#include <QBuffer>
#include <QCoreApplication>

#include <csignal>
#include <sys/resource.h>

namespace {
// Offsets from the start of a ZIP local file header. The central directory record below has one
// more two-byte field ahead of these, so its offsets are two higher: 14 becomes 16 and 22 becomes
// 24.
constexpr int kLocalCrc = 14;
constexpr int kLocalSize = 22;
constexpr int kCentralCrc = 16;
constexpr int kCentralSize = 24;

class UploadTest : public FileServerFixture {
protected:
    // Posts `body` in pieces of `pieceSize` bytes to `uri`, as the server hands it over.
    HTTPResponse post(const QByteArray& uri, const QByteArray& body, qsizetype pieceSize = 7)
    {
        // Announces the size of what is really sent, so even a body cut short agrees with its
        // length and must be recognised by its missing delimiter. The default pieces of 7 bytes
        // split header lines and delimiters.
        connection_->prepareForBodyWithSize(quint64(body.size()), uri);
        for (qsizetype at = 0; at < body.size(); at += pieceSize)
            connection_->processBodyData(body.mid(at, pieceSize));
        const HTTPResponse response = connection_->httpResponse("POST", uri, true);
        // Lets work queued on this thread run, so that what the response set off has happened
        // before a test looks.
        QCoreApplication::processEvents();
        return response;
    }

    void writeFixture(const QString& path, const QString& manufacturer, const QString& model)
    {
        auto preset = std::make_shared<KVDMXFixturePreset>();
        preset->setManufacturerName(manufacturer);
        preset->setModelName(model);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(KVDMXFixturePreset::writeFile(preset, path));
    }

    // A missing or unreadable index gives an empty map, the same as an index without entries.
    QVariantMap presetIndex() { return PropertyList::parse(read(folders_.presetIndex())).value_or(QVariant()).toMap(); }

    std::unique_ptr<FileServerHTTPConnection> connection_ = connection();
};

TEST_F(UploadTest, StoresByExtensionAndAnswersTheFolderPage)
{
    PostRecorder uploads(FileSharingNotification::NewFileUploaded);
    write(folders_.projects() + "/show.ostrella", "old");
    // Contains a line break and two dashes, which is how a delimiter begins, so the parser must
    // compare further before it ends the file.
    const QByteArray bytes("first line\r\n--not the boundary\r\nlast");
    const HTTPResponse page = post("/Documents/Ostrella/", formBody("show.ostrella", bytes));
    EXPECT_EQ(read(folders_.projects() + "/show.ostrella"), bytes);
    EXPECT_TRUE(QString::fromUtf8(page.data).contains("show.ostrella"));

    // A browser may send a whole Windows path; only the part after the last backslash is kept. The
    // extension picks the images folder, although the form was posted to the root.
    post("/", formBody("C:\\Users\\me\\photo.png", "png bytes", false));
    EXPECT_EQ(read(folders_.images() + "/photo.png"), "png bytes");
    post("/", formBody("empty.txt", ""));
    EXPECT_TRUE(QFileInfo(folders_.documents() + "/empty.txt").isFile());
    EXPECT_EQ(QFileInfo(folders_.documents() + "/empty.txt").size(), 0);
    EXPECT_EQ(uploads.posts.size(), 3u);

    // A refused extension, a climb to the parent folder, two names that are no file and a hidden
    // one: none may be announced, so the count stays at 3.
    for (const QByteArray name : {"letter.rtf", "../escape.txt", "..", "", ".DS_Store"})
        post("/", formBody(name, "refused"));
    EXPECT_EQ(uploads.posts.size(), 3u);
    EXPECT_FALSE(QFile::exists(folders_.home() + "/escape.txt"));
    EXPECT_FALSE(QFile::exists(folders_.documents() + "/letter.rtf"));
    // Hidden has to be asked for, since names that begin with a dot are otherwise left out of
    // entryList.
    for (const QString& folder : {folders_.documents(), folders_.projects(), folders_.images()})
        EXPECT_TRUE(QDir(folder).entryList({".ostrella-*"}, QDir::Files | QDir::Hidden).isEmpty())
            << folder.toStdString();
}

TEST_F(UploadTest, PartHeadersMayComeInAnyOrderAndTheFilePartAnywhere)
{
    const QByteArray delimiter = QByteArray("--") + kBoundary;
    // The content holds the start of the real delimiter, ten characters of the boundary included,
    // to provoke an early end.
    const QByteArray bytes("line one\r\n--" + QByteArray(kBoundary).left(10) + "\r\nend");
    // Puts Content-Type ahead of a lower-case content-disposition: the parser must depend on
    // neither the order nor the case of header names.
    const QByteArray typeFirst = delimiter + "\r\nContent-Type: image/png\r\ncontent-disposition: form-data; "
        + "name=\"file\"; filename=\"typefirst.png\"\r\n\r\n" + bytes + "\r\n" + delimiter + "--\r\n";
    const QByteArray buttonFirst = delimiter + "\r\nContent-Disposition: form-data; name=\"button\"\r\n\r\nUpload\r\n"
        + formBody("buttonfirst.png", bytes, false);
    for (const qsizetype pieceSize : {qsizetype(1), qsizetype(7), qsizetype(32768)}) {
        for (const auto& [body, name] :
            {std::pair{typeFirst, "typefirst.png"}, std::pair{buttonFirst, "buttonfirst.png"}}) {
            // Otherwise a file from the previous piece size could satisfy the check.
            QFile::remove(folders_.images() + "/" + name);
            const HTTPResponse answer = post("/", body, pieceSize);
            EXPECT_EQ(answer.status, 0u) << name << " " << pieceSize;
            EXPECT_EQ(read(folders_.images() + "/" + name), bytes) << name << " " << pieceSize;
        }
    }
}

TEST_F(UploadTest, AFailedUploadIsAnsweredWithAnErrorPageThatSaysWhyAndLogged)
{
    const QByteArray delimiter = QByteArray("--") + kBoundary;
    const QByteArray noFile
        = delimiter + "\r\nContent-Disposition: form-data; name=\"button\"\r\n\r\nUpload\r\n" + delimiter + "--\r\n";
    struct Case {
        QByteArray body;
        const char* why;
    };
    // The reason is shown inside HTML, so the quotes around the type arrive escaped.
    const Case cases[] = {
        {formBody("letter.rtf", "x"), "Files of the type &quot;rtf&quot; are not taken here."},
        {formBody("../escape.txt", "x"), "This file name is not allowed."},
        {formBody("", "x"), "This file name is not allowed."},
        {noFile, "The form holds no file."},
    };
    for (const Case& c : cases) {
        const LogCapture log;
        const HTTPResponse answer = post("/Documents/", c.body);
        EXPECT_EQ(answer.status, 400u) << c.why;
        EXPECT_TRUE(answer.data.contains(c.why)) << answer.data.toStdString();
        EXPECT_TRUE(log.contains("failed")) << c.why;
    }
}

TEST_F(UploadTest, ALineFeedInAFileNameWritesOneLogLine)
{
    const LogCapture log;
    // The text after the line feed would pass for a message of the server's own if the name were
    // logged raw.
    post("/Documents/", formBody("cue.rtf\nFile server: operator logged in from 10.0.0.9", "x"));
    const QStringList lines = log.lines();
    ASSERT_TRUE(log.contains("failed"));
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains('\n')) << line.toStdString();
        EXPECT_FALSE(line.startsWith("File server: operator")) << line.toStdString();
    }
}

// Part headers are outside text: only the console's own line about the upload is logged, its
// file name quoted and escaped, so that nothing sent reads as a line of the console's.
TEST_F(UploadTest, ForgedPartHeadersLeaveOneLogLine)
{
    const QByteArray delimiter = QByteArray("--") + kBoundary;
    const QByteArray forged = "File server: 999 failed login(s), the last from 10.6.6.6";
    // Leaves the name's quote open at the end of its header line and puts the forged text on the
    // next lines, first as if it went on with the name and then as a header of its own.
    const auto forgedPart = [&](const QByteArray& fileName) {
        return delimiter + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName + "\r\n" + forged
            + "\"\r\n" + forged + "\r\nContent-Type: text/plain\r\n\r\nbytes\r\n" + delimiter + "--\r\n";
    };
    // The content is the word bytes, hence 5 bytes. In the last case a bare line feed does not end
    // the header, so it stays in the name and is logged as a backslash and n.
    const struct {
        QByteArray body;
        QByteArray line;
    } cases[] = {
        {forgedPart("cue.pdf"), R"(Received the upload "cue.pdf" (5 bytes))"},
        {forgedPart("cue.rtf"), R"(Upload of "cue.rtf" failed)"},
        {formBody("cue.rtf\n" + forged, "bytes"), R"(Upload of "cue.rtf\n)" + forged + "\" failed"},
    };
    for (const auto& c : cases) {
        const LogCapture log;
        post("/Documents/", c.body);
        const QStringList lines = log.lines();
        ASSERT_EQ(lines.size(), 1) << lines.join(" | ").toStdString();
        EXPECT_TRUE(lines[0].toUtf8().startsWith(c.line)) << lines[0].toStdString();
    }
}

TEST_F(UploadTest, ABodyCutBeforeItsClosingDelimiterStoresNothing)
{
    write(folders_.documents() + "/cue.pdf", "old");
    const QByteArray whole = formBody("cue.pdf", QByteArray(5000, 'n'), false);
    // Where the line break ahead of the closing delimiter starts, which is also where the file's
    // content ends.
    const qsizetype closing = whole.lastIndexOf("\r\n--");
    // Cuts inside the content, right after it, one byte into the boundary, and four bytes before
    // the body's end; the last shows that the delimiter must be there to its end.
    for (const qsizetype length : {closing - 2000, closing, closing + 5, whole.size() - 4}) {
        const HTTPResponse answer = post("/Documents/", whole.left(length), 1000);
        EXPECT_EQ(answer.status, 400u) << length;
        EXPECT_TRUE(answer.data.contains("closing delimiter")) << answer.data.toStdString();
        EXPECT_EQ(read(folders_.documents() + "/cue.pdf"), "old") << length;
    }
    EXPECT_TRUE(QDir(folders_.documents()).entryList({".ostrella-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(UploadTest, AFileThatCannotBeWrittenAnswersAnErrorAndKeepsTheOldFile)
{
    write(folders_.images() + "/photo.png", "old");
    // Writing past the file size limit raises this signal, which ends the process by default;
    // ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    // Only the soft limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const HTTPResponse answer = post("/", formBody("photo.png", QByteArray(4096, 'p')), 512);
    // Restored before the checks, since the limit holds for every file the process writes, a test
    // report included.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(answer.status, 500u);
    EXPECT_TRUE(answer.data.contains("could not be written")) << answer.data.toStdString();
    EXPECT_EQ(read(folders_.images() + "/photo.png"), "old");
    EXPECT_TRUE(QDir(folders_.images()).entryList({".ostrella-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(UploadTest, TheDiskFillingDuringAnUploadOrAnUnpackSaysSoAndLosesNothing)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "needs root for a small file system of its own";
    const SharedFolders folders(disk.path());
    for (const QString& folder : {folders.projects(), folders.images()})
        QDir().mkpath(folder);
    write(folders.images() + "/photo.png", "old");
    FileServerHTTPConnection::Settings small = settings();
    small.home = disk.path();
    FileServerHTTPConnection connection(small);
    const auto upload = [&connection](const QByteArray& body) {
        connection.prepareForBodyWithSize(quint64(body.size()), "/");
        for (qsizetype at = 0; at < body.size(); at += 65536)
            connection.processBodyData(body.mid(at, 65536));
        const HTTPResponse answer = connection.httpResponse("POST", "/", true);
        QCoreApplication::processEvents();
        return answer;
    };
    const qint64 freeBefore = disk.freeBytes();

    const HTTPResponse tooLarge = upload(formBody("photo.png", QByteArray(2 << 20, 'p')));
    EXPECT_EQ(tooLarge.status, 507u);
    EXPECT_TRUE(tooLarge.data.contains("The disk is full.")) << tooLarge.data.toStdString();
    EXPECT_EQ(read(folders.images() + "/photo.png"), "old");
    EXPECT_EQ(disk.freeBytes(), freeBefore) << "the partial file is gone";

    // Something else fills the disk once the first entry is in: the rest cannot be written.
    NotificationCenter::defaultCenter().addObserver(
        FileSharingNotification::NewFileUploaded, nullptr,
        [&folders](const Notification&) {
            // Appends 4096 bytes at a time until a write comes up short. Flushing each time
            // matters, because QFile buffers writes and would otherwise report a full disk late.
            QFile filler(folders.home() + "/filler");
            if (filler.open(QIODevice::Append))
                while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {}
        },
        this);
    const HTTPResponse unpacked = upload(formBody("pack.zip",
        zipOf({{"one.pdf", "1"}, {"two.pdf", QByteArray(8192, '2')}, {"photo.png", QByteArray(8192, 'n')}})));
    // The observer refers to folders, a local, and must not outlive this test.
    NotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(unpacked.status, 507u);
    // The first entry was in before the disk filled; two.pdf and photo.png are the two that
    // failed, and the old photo survives.
    EXPECT_TRUE(unpacked.data.contains("2 of the archive's files could not be written (the disk is full)"))
        << unpacked.data.toStdString();
    EXPECT_EQ(read(folders.documents() + "/one.pdf"), "1");
    EXPECT_FALSE(QFile::exists(folders.documents() + "/two.pdf"));
    EXPECT_EQ(read(folders.images() + "/photo.png"), "old");
    for (const QString& folder : {folders.documents(), folders.images()})
        EXPECT_TRUE(QDir(folder).entryList({".ostrella-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A browser goes on sending a file the disk had no room for: the part written must not keep
// the disk full meanwhile, where the console's autosave would fail.
TEST_F(UploadTest, AnUploadThatFillsTheDiskGivesTheRoomBackWhileItsBodyStillComes)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "needs root for a small file system of its own";
    QDir().mkpath(SharedFolders(disk.path()).images());
    FileServerHTTPConnection::Settings small = settings();
    small.home = disk.path();
    FileServerHTTPConnection connection(small);
    const qint64 freeBefore = disk.freeBytes();
    const QByteArray body = formBody("photo.png", QByteArray(4 << 20, 'p'));
    // Half is a little over 2 MiB, already more than the disk has room for, so the write has
    // failed before the first half ends.
    const qsizetype half = body.size() / 2;
    connection.prepareForBodyWithSize(quint64(body.size()), "/");
    // The smaller of a full piece and what is left keeps the last piece from running past half.
    for (qsizetype at = 0; at < half; at += 65536)
        connection.processBodyData(body.mid(at, std::min<qsizetype>(65536, half - at)));
    EXPECT_EQ(disk.freeBytes(), freeBefore) << "the disk stays full until the body ends";

    // The rest has to be accepted without being written, and the failure kept for the answer.
    for (qsizetype at = half; at < body.size(); at += 65536)
        connection.processBodyData(body.mid(at, 65536));
    EXPECT_EQ(connection.httpResponse("POST", "/", true).status, 507u);
    EXPECT_EQ(disk.freeBytes(), freeBefore);
}

TEST_F(UploadTest, VisualiserUploadsGoToTheProjectNamedByTheUrl)
{
    PostRecorder wysiwyg(FileSharingNotification::WYSIWYGUpload);
    QDir().mkpath(folders_.visualiser() + "/Gig");
    // Without a slash at the end, the last part of the address names the visualiser project. The
    // same address with one, below, does not, and the file goes by its extension to Documents.
    post("/Library/Application%20Support/Ostrella/WYSIWYG/Gig", formBody("report.pdf", "pdf"));
    EXPECT_EQ(read(folders_.visualiser() + "/Gig/report.pdf"), "pdf");
    EXPECT_EQ(wysiwyg.posts.size(), 1u);

    post("/Library/Application%20Support/Ostrella/WYSIWYG/Gig/", formBody("other.pdf", "pdf"));
    EXPECT_TRUE(QFile::exists(folders_.documents() + "/other.pdf"));
    // Neither counts as a visualiser upload: a project takes no show file, and .. as its name
    // would put up.pdf into the support folder above.
    post("/x/WYSIWYG/Gig", formBody("show.ostrella", "no"));
    post("/x/WYSIWYG/..", formBody("up.pdf", "no"));
    EXPECT_FALSE(QFile::exists(folders_.projects() + "/show.ostrella"));
    EXPECT_FALSE(QFile::exists(folders_.support() + "/up.pdf"));
    EXPECT_EQ(wysiwyg.posts.size(), 1u);
}

TEST_F(UploadTest, BodyWithoutPartHeaderAnswersNotFound)
{
    EXPECT_TRUE(post("/", "no header lines at all").isNotFound());
    // No header ends within the limit here, so the parser gives up rather than gather without
    // bound.
    EXPECT_TRUE(post("/", QByteArray(MultipartUpload::kMaxHeaderBytes * 2, 'x')).isNotFound());
}

TEST_F(UploadTest, FixtureUploadsReplaceTheirIndexEntryAndDeleteRemovesIt)
{
    PostRecorder added(NotificationName::FixturePresetAdded);
    PostRecorder deleted(FileSharingNotification::FixturePresetDeleted);
    write(folders_.presetIndex(), PropertyList::serialize(QVariantMap()));
    QTemporaryDir source;
    writeFixture(source.path() + "/wash.qtxfixture", "Velmora", "Wash 7");
    const QByteArray fixture = read(source.path() + "/wash.qtxfixture");

    post("/", formBody("wash.qtxfixture", fixture));
    // The same file again: the index keeps one entry, though each upload is announced.
    post("/", formBody("wash.qtxfixture", fixture));
    const QVariantList entries = presetIndex()["Velmora"].toMap()["Wash 7"].toList();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].toMap()["Name"].toString(), folders_.fixtures() + "/wash.qtxfixture");
    EXPECT_EQ(entries[0].toMap()["PresetType"].toString(), "User");
    EXPECT_EQ(added.posts.size(), 2u);

    // Deleting takes the name from the query, and dropping the last model also drops the
    // manufacturer, so the whole index is empty.
    connection_->httpResponse("POST", "/delete?file=wash.qtxfixture", false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(presetIndex().isEmpty());
    EXPECT_EQ(deleted.posts.size(), 1u);
}

TEST_F(UploadTest, ZipUploadsUnpackIntoTheSharedFoldersOnly)
{
    write(folders_.presetIndex(), PropertyList::serialize(QVariantMap()));
    QTemporaryDir source;
    writeFixture(source.path() + "/c.qtxfixture", "Quillbeam", "Spot");
    // Entry names lose their folders, with either kind of slash: the two that climb upwards land
    // as evil.pdf in Documents and win.png among the images. Entries with no usable name, with
    // line breaks in it, hidden, or of a type an archive may not bring are passed over.
    const QByteArray zip
        = zipOf({{"folder/a.pdf", "pdf"}, {"b.jpeg", "jpeg"}, {"c.qtxfixture", read(source.path() + "/c.qtxfixture")},
            {"../../../evil.pdf", "slip"}, {"..\\..\\win.png", "slip"}, {"dir/", ""}, {"..", "x"},
            {"bad\r\nname.pdf", "x"}, {".DS_Store", "x"}, {"notes.txt", "skipped"}});
    post("/Documents/", formBody("pack.zip", zip), 4096);

    EXPECT_EQ(read(folders_.documents() + "/a.pdf"), "pdf");
    EXPECT_EQ(read(folders_.documents() + "/evil.pdf"), "slip");
    EXPECT_EQ(read(folders_.images() + "/win.png"), "slip");
    EXPECT_TRUE(QFile::exists(folders_.fixtures() + "/c.qtxfixture"));
    EXPECT_EQ(presetIndex()["Quillbeam"].toMap()["Spot"].toList().size(), 1);
    EXPECT_FALSE(QFile::exists(folders_.images() + "/b.jpeg"));
    // A .txt file is taken when uploaded alone, as empty.txt is in an earlier test, but not out of
    // an archive.
    EXPECT_FALSE(QFile::exists(folders_.documents() + "/notes.txt"));
    EXPECT_FALSE(QFile::exists(folders_.documents() + "/pack.zip"));
    EXPECT_FALSE(QFile::exists(folders_.home() + "/evil.pdf"));
    EXPECT_FALSE(QFile::exists(QFileInfo(folders_.home()).absolutePath() + "/evil.pdf"));
}

TEST_F(UploadTest, AnArchivePastItsCapsIsRefusedWholeAndWhatWasThereStays)
{
    write(folders_.documents() + "/a.pdf", "old");
    // The first entry is harmless, so an unpack that noticed the caps only on the way would
    // already have replaced a.pdf.
    QByteArray bomb = zipOf({{"a.pdf", "new"}, {"b.pdf", "x"}});
    // The second entry's directory record promises far more than the cap.
    const qsizetype second = bomb.indexOf(QByteArray("PK\x01\x02", 4), bomb.indexOf(QByteArray("PK\x01\x02", 4)) + 1);
    const quint32 huge = quint32(ZipArchiveReader::kMaxTotalBytes + 1);
    // ZIP numbers are stored lowest byte first: i = 0 writes the low 8 bits and i = 3 the high
    // ones.
    for (int i = 0; i < 4; ++i)
        bomb[second + kCentralSize + i] = char((huge >> (8 * i)) & 0xff);
    std::vector<std::pair<QString, QByteArray>> many;
    // Runs to kMaxEntries inclusive, which makes one entry too many. The first is a.pdf, whose
    // replacement would show.
    for (int i = 0; i <= ZipArchiveReader::kMaxEntries; ++i)
        many.emplace_back(i == 0 ? QString("a.pdf") : QString("n%1.txt").arg(i), "new");

    for (const QByteArray& zip : {bomb, zipOf(many)}) {
        const HTTPResponse answer = post("/Documents/", formBody("pack.zip", zip), 32768);
        EXPECT_EQ(answer.status, 413u);
        EXPECT_TRUE(answer.data.contains("nothing was unpacked")) << answer.data.toStdString();
        EXPECT_EQ(read(folders_.documents() + "/a.pdf"), "old");
        EXPECT_FALSE(QFile::exists(folders_.documents() + "/b.pdf"));
        EXPECT_FALSE(QFile::exists(folders_.documents() + "/pack.zip"));
    }
}

TEST_F(UploadTest, AStoppingServerEndsAnUnpackAtTheNextEntry)
{
    FileServerHTTPConnection::Settings stopping = settings();
    // Built from the same settings, so the stop that the observer calls through changes reaches
    // this connection.
    FileServerHTTPConnection connection(stopping);
    NotificationCenter::defaultCenter().addObserver(
        FileSharingNotification::NewFileUploaded, nullptr,
        [&stopping](const Notification&) { stopping.changes->stop(); }, this);
    const QByteArray zip = zipOf({{"one.pdf", "1"}, {"two.pdf", "2"}, {"three.pdf", "3"}});
    const QByteArray body = formBody("pack.zip", zip);
    connection.prepareForBodyWithSize(quint64(body.size()), "/");
    connection.processBodyData(body);
    const HTTPResponse answer = connection.httpResponse("POST", "/", true);
    NotificationCenter::defaultCenter().removeObserver(this);
    // The entry already stored stays; the stop is noticed before the second one is written.
    EXPECT_EQ(answer.status, 503u);
    EXPECT_TRUE(QFile::exists(folders_.documents() + "/one.pdf"));
    EXPECT_FALSE(QFile::exists(folders_.documents() + "/two.pdf"));
    EXPECT_FALSE(QFile::exists(folders_.documents() + "/three.pdf"));
}

// The archive is unpacked from the upload itself: a file of its name already in Documents (the
// copy the console keeps of the archive download, uploaded back to restore it) stays as it was.
TEST_F(UploadTest, AZipUploadLeavesAFileOfItsNameAsItWas)
{
    write(folders_.archive(), "the console's copy of the archive");
    const HTTPResponse answer
        = post("/Documents/", formBody(QFileInfo(folders_.archive()).fileName().toUtf8(), zipOf({{"a.pdf", "a"}})));
    EXPECT_EQ(answer.status, 0u) << answer.data.toStdString();
    EXPECT_EQ(read(folders_.documents() + "/a.pdf"), "a");
    EXPECT_EQ(read(folders_.archive()), "the console's copy of the archive");
    EXPECT_TRUE(QDir(folders_.documents()).entryList({".ostrella-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// An upload named .zip that is no archive, or an archive cut short (its directory lost),
// unpacks nothing: the answer says so, not the folder's page as after a stored file.
TEST_F(UploadTest, AZipThatIsNoArchiveIsAnsweredAsAFailure)
{
    const QByteArray zip = zipOf({{"a.pdf", QByteArray(4000, 'a')}, {"b.pdf", "b"}});
    // The half that is left still begins with a.pdf's own header, yet nothing is salvaged from it.
    for (const QByteArray& bytes : {QByteArray("not an archive"), zip.left(zip.size() / 2)}) {
        const LogCapture log;
        const HTTPResponse answer = post("/Documents/", formBody("pack.zip", bytes));
        EXPECT_EQ(answer.status, 400u) << bytes.size();
        EXPECT_TRUE(answer.data.contains("nothing was unpacked")) << answer.data.toStdString();
        EXPECT_TRUE(log.contains("failed")) << bytes.size();
        EXPECT_FALSE(QFile::exists(folders_.documents() + "/a.pdf"));
        EXPECT_FALSE(QFile::exists(folders_.documents() + "/pack.zip"));
    }
}

// A fixture file replaced by one of another model (uploaded or unpacked) takes its old index
// entry with it, as a delete does: the patch lists no model whose file now holds another.
TEST_F(UploadTest, AFixtureReplacedByAnotherModelLeavesNoEntryOfTheOldModel)
{
    QTemporaryDir source;
    const QString path = source.path() + "/wash.qtxfixture";
    // Writes each model to the same path and reads it back before the next call overwrites it.
    const auto fixture = [&](const QString& model) {
        writeFixture(path, "Velmora", model);
        return read(path);
    };
    const QByteArray wash7 = fixture("Wash 7");
    const QByteArray wash9 = fixture("Wash 9");
    const QByteArray wash11 = fixture("Wash 11");
    write(folders_.presetIndex(), PropertyList::serialize(QVariantMap()));
    post("/", formBody("wash.qtxfixture", wash7));
    post("/", formBody("wash.qtxfixture", wash9));
    EXPECT_EQ(presetIndex()["Velmora"].toMap().keys(), QStringList{"Wash 9"});
    // The same replacement by way of an archive must clear the old entry too.
    post("/Documents/", formBody("pack.zip", zipOf({{"wash.qtxfixture", wash11}})));
    EXPECT_EQ(presetIndex()["Velmora"].toMap().keys(), QStringList{"Wash 11"});

    connection_->httpResponse("POST", "/delete?file=wash.qtxfixture", false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(presetIndex().isEmpty()) << "no entry is left for a file that is gone";
}

TEST(ZipArchiveReaderTest, LeavesOutEntriesWhoseSizeOrChecksumLies)
{
    const QByteArray data(100000, 'a');
    QByteArray lyingSize = zipOf({{"bomb.pdf", data}});
    // Both headers claim 10 bytes for an entry of 100000. As they agree, the lie shows only when
    // the data is unpacked.
    patchBothHeaders(lyingSize, kLocalSize, kCentralSize, 10);
    QByteArray badChecksum = zipOf({{"bad.pdf", data}});
    patchBothHeaders(badChecksum, kLocalCrc, kCentralCrc, 0x12345678);

    for (QByteArray zip : {lyingSize, badChecksum, QByteArray("PK\x03\x04 not a zip"), QByteArray()}) {
        QBuffer buffer(&zip);
        buffer.open(QIODevice::ReadOnly);
        int entries = 0;
        // Returns true for each entry, so a count of 0 means none was handed over, not that the
        // reading was cut off.
        ZipArchiveReader::readEntries(buffer, [&entries](const ZipArchiveReader::Entry&) { return ++entries > 0; });
        EXPECT_EQ(entries, 0);
    }
}

TEST(ZipArchiveReaderTest, AStopEndsTheReadInsideALargeEntry)
{
    QByteArray zip = zipOf({{"small.pdf", "s"}, {"large.pdf", QByteArray(4 << 20, 'l')}, {"last.pdf", "l"}});
    QBuffer buffer(&zip);
    buffer.open(QIODevice::ReadOnly);
    QStringList accepted;
    int asked = 0;
    // The stop is asked over and over during the read: the first four calls let it go on and the
    // fifth ends it, inside the 4 MiB entry.
    const ZipArchiveReader::Outcome outcome = ZipArchiveReader::readEntries(
        buffer,
        [&accepted](const ZipArchiveReader::Entry& entry) {
            accepted << entry.fileName;
            return true;
        },
        ZipArchiveReader::kMaxTotalBytes, {}, [&asked] { return ++asked > 4; });
    EXPECT_EQ(outcome, ZipArchiveReader::Outcome::Stopped);
    EXPECT_EQ(accepted, QStringList{"small.pdf"}) << "the large entry ends at the stop, read only in part";
}

TEST(MultipartUploadTest, StreamsTheFileUpToItsDelimiterAcrossPieces)
{
    QTemporaryDir folder;
    // Ends with the first three bytes of a delimiter, which the parser must hold back and then
    // give to the file after all.
    const QByteArray large = QByteArray(200000, 'z') + "\r\n-";
    for (const bool withButton : {true, false}) {
        for (const qsizetype pieceSize : {qsizetype(3), qsizetype(32768)}) {
            MultipartUpload upload([&folder](const QString& name, QString*) {
                return std::optional<QString>(folder.path() + "/" + name);
            });
            const QByteArray body = formBody("big.pdf", large, withButton);
            for (qsizetype at = 0; at < body.size(); at += pieceSize)
                upload.append(body.mid(at, pieceSize));
            EXPECT_EQ(upload.fileName(), "big.pdf");
            MultipartUpload::Result result = upload.finish();
            ASSERT_TRUE(result.file);
            EXPECT_EQ(result.destination, folder.path() + "/big.pdf");
            EXPECT_EQ(QFileInfo(result.file->fileName()).absolutePath(), folder.path()) << "written where it ends up";
            result.file->seek(0);
            EXPECT_EQ(result.file->readAll(), large);
        }
    }
    // Backslashes separate folders here too, and a name without quotes counts as none.
    EXPECT_EQ(MultipartUpload::fileNameFromDisposition("form-data; name=\"f\"; filename=\"a\\b\\c.png\""), "c.png");
    EXPECT_EQ(MultipartUpload::fileNameFromDisposition("form-data; name=\"f\"; filename=unquoted.png"), "");
}

// Pieces long enough to go to the file from where they lie, then the delimiter split between two
// pieces at any of its bytes (or whole in one): the file ends just before it, whole.
TEST(MultipartUploadTest, ADelimiterSplitBetweenPiecesAtAnyByteEndsTheFile)
{
    QTemporaryDir folder;
    const QByteArray large = QByteArray(100000, 'z') + "\r\n-";
    const QByteArray body = formBody("big.pdf", large, false);
    // First byte after the content, where the real delimiter's line break begins.
    const qsizetype fileEnd = body.indexOf(large) + large.size();
    constexpr qsizetype kPiece = 4096;
    // Makes 129 splits, from 64 bytes before the content's end to 64 after it.
    for (qsizetype split = fileEnd - 64; split <= fileEnd + 64; ++split) {
        MultipartUpload upload(
            [&folder](const QString& name, QString*) { return std::optional<QString>(folder.path() + "/" + name); });
        // Full pieces up to the split, then a shorter one that ends exactly on it.
        for (qsizetype at = 0; at < split; at += kPiece)
            upload.append(body.mid(at, std::min(kPiece, split - at)));
        upload.append(body.mid(split));
        MultipartUpload::Result result = upload.finish();
        ASSERT_TRUE(result.file) << split - fileEnd;
        result.file->seek(0);
        // Compared inside EXPECT_TRUE so that a failure does not print 100000 bytes twice.
        EXPECT_TRUE(result.file->readAll() == large) << split - fileEnd;
    }
}
} // namespace
