/*
 * Tests zip archives that are produced while they are being sent. The writer test joins the pieces
 * that ZipStreamWriter returns and reads them back with ZipArchiveReader. The server tests request
 * /getarchive, pull the body from the answer's source in pieces, and compare what arrived with the
 * shared files and with the copy saved on disk. That copy replaces the earlier archive only at the
 * end, and it may fail without harming the transfer.
 */
#include "FileServerFixture.h"
#include "SmallDisk.h"
#include "platform/http/HTTPBodySource.h"
#include "sharing/ZipArchiveReader.h"
#include "sharing/ZipStreamWriter.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <limits>
#include <map>

namespace {
constexpr qint64 kFiveGiB = 5LL << 30;
// The explicit length is needed because the bytes include NULs, at which a plain C string would
// end.
const QByteArray kZip64Extra("\x01\x00\x10\x00", 4);

// Gives the same bytes on each call, so a test can rebuild the expected content. The sequence
// repeats every 8192 bytes, which lets deflate shrink it.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7919) >> 5);
    return bytes;
}

// Taken by value because QBuffer needs an array it may modify. Entries with the same stored name
// would overwrite each other, so the map's size counts distinct names.
std::map<QString, QByteArray> entriesOf(QByteArray zip)
{
    QBuffer buffer(&zip);
    buffer.open(QIODevice::ReadOnly);
    std::map<QString, QByteArray> entries;
    ZipArchiveReader::readEntries(buffer, [&entries](const ZipArchiveReader::Entry& entry) {
        entries[entry.storedName] = entry.bytes;
        return true;
    });
    return entries;
}

// What a body source gives, asked for in pieces of `piece` bytes: everything, or from `atLeast`
// bytes on, as soon as that much came.
QByteArray readAll(HTTPBodySource& source, qint64 piece, qint64 atLeast = std::numeric_limits<qint64>::max())
{
    QByteArray all;
    QByteArray buffer(piece, Qt::Uninitialized);
    // Starting at 1 lets the loop make its first read. A result of 0 or less ends it, and a
    // negative one appends nothing. The total can pass atLeast by up to piece - 1 bytes.
    for (qint64 got = 1; got > 0 && all.size() < atLeast;) {
        got = source.read(buffer.data(), piece);
        all.append(buffer.constData(), std::max<qint64>(got, 0));
    }
    return all;
}

TEST(ZipStreamWriterTest, WritesFrontToBackWithZip64SizesWhereAFileMayNeedThem)
{
    // The last entry was announced at 5 GiB (a file that shrank while it was read).
    const struct {
        QString name;
        QByteArray bytes;
        qint64 announced;
    } files[] = {{"cue.pdf", pattern(300000), 300000}, {"empty.txt", "", 0}, {"huge.pdf", pattern(70000), kFiveGiB}};
    ZipStreamWriter writer;
    QByteArray zip;
    for (const auto& file : files) {
        zip += writer.beginEntry(file.name, QDateTime::currentDateTime(), file.announced);
        // 70000 bytes go in as nine pieces of 7777 and a last one of 7. The empty file gets no add
        // call, only its begin and end.
        for (qsizetype at = 0; at < file.bytes.size(); at += 7777)
            zip += writer.add(file.bytes.constData() + at, std::min<qsizetype>(7777, file.bytes.size() - at));
        zip += writer.endEntry();
    }
    zip += writer.finish();

    const std::map<QString, QByteArray> entries = entriesOf(zip);
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& file : files)
        EXPECT_EQ(entries.at(file.name), file.bytes) << file.name.toStdString();
    // The announced size decides, since the header is written before the data is known: the last
    // entry holds only 70000 bytes and still gets the extra field.
    EXPECT_EQ(zip.count(kZip64Extra), 1) << "the 5 GiB entry's local header";
    EXPECT_LT(zip.size(), 300000 + 70000) << "deflated";
}

class ArchiveStreamTest : public FileServerFixture {};

TEST_F(ArchiveStreamTest, TheArchiveIsSentAsItIsMadeAndKeptInDocumentsOnceWhole)
{
    write(folders_.documents() + "/cue.pdf", pattern(1 << 20));
    write(folders_.projects() + "/show.ostrella", "show");
    write(folders_.images() + "/a.jpg", "jpg");
    write(folders_.archive(), "the last archive");
    const HTTPResponse answer = connection()->httpResponse("GET", "/getarchive", false);
    ASSERT_EQ(answer.kind, HTTPResponse::Kind::Stream);
    EXPECT_EQ(QFileInfo(answer.filePath).fileName(), "OstrellaArchive.zip");

    QByteArray first(1000, Qt::Uninitialized);
    const qint64 got = answer.source->read(first.data(), first.size());
    ASSERT_GT(got, 0);
    EXPECT_EQ(read(folders_.archive()), "the last archive") << "replaced only once whole";
    // The read may give fewer bytes than asked for, so only the first got bytes count. Reading to
    // the end is also what completes the saved copy.
    const QByteArray zip = first.left(got) + readAll(*answer.source, 4096);

    const std::map<QString, QByteArray> entries = entriesOf(zip);
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.at("cue.pdf"), pattern(1 << 20));
    EXPECT_EQ(entries.at("show.ostrella"), "show");
    EXPECT_EQ(read(folders_.archive()), zip);
    // The names begin with a dot, so without QDir::Hidden a leftover temporary file would go
    // unnoticed.
    EXPECT_TRUE(QDir(folders_.documents()).entryList({".ostrella-*"}, QDir::Files | QDir::Hidden).isEmpty());
}
// The archive is sent whole even when the disk has no room for its copy, and the part of the
// copy written gives its room back at once, while the archive is still being sent.
TEST_F(ArchiveStreamTest, ACopyTheDiskHasNoRoomForIsDroppedWhileTheArchiveIsStillSent)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "needs root for a small file system of its own";
    const SharedFolders folders(disk.path());
    QByteArray plan(600 * 1024, Qt::Uninitialized);
    // Random bytes hardly compress, so the archive stays about as large as the plan. fillRange
    // counts 32-bit words, hence the division by 4, and the fixed seed repeats the same data in
    // each run.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(plan.data()), plan.size() / 4);
    write(folders.documents() + "/plan.pdf", plan);
    FileServerHTTPConnection::Settings small = settings();
    small.home = disk.path();
    // Measured after the plan is written, so any later drop in free space comes from the archive's
    // copy.
    const qint64 freeBefore = disk.freeBytes();
    const HTTPResponse answer = FileServerHTTPConnection(small).httpResponse("GET", "/getarchive", false);
    ASSERT_EQ(answer.kind, HTTPResponse::Kind::Stream);

    // Stops once 64 KiB more than the free space has been received, when a full copy can no longer
    // fit but the transfer is not yet finished.
    const QByteArray first = readAll(*answer.source, 4096, freeBefore + 64 * 1024);
    EXPECT_EQ(disk.freeBytes(), freeBefore) << "the copy keeps the disk full until the archive is sent";
    const std::map<QString, QByteArray> entries = entriesOf(first + readAll(*answer.source, 4096));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at("plan.pdf"), plan);
    EXPECT_FALSE(QFile::exists(folders.archive()));
    EXPECT_EQ(disk.freeBytes(), freeBefore);
}
} // namespace
