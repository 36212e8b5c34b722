#include "FileServerFixture.h"
#include "platform/http/HTTPBodySource.h"
#include "sharing/ZipArchiveReader.h"
#include "sharing/ZipStreamWriter.h"

#include <QBuffer>

#include <map>

namespace {
constexpr qint64 kFiveGiB = 5LL << 30;
const QByteArray kZip64Extra("\x01\x00\x10\x00", 4);

QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7919) >> 5);
    return bytes;
}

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

// Everything a body source gives, asked for in pieces of `piece` bytes.
QByteArray readAll(HTTPBodySource& source, qint64 piece)
{
    QByteArray all;
    QByteArray buffer(piece, Qt::Uninitialized);
    for (qint64 got = source.read(buffer.data(), piece); got > 0; got = source.read(buffer.data(), piece))
        all.append(buffer.constData(), got);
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
        for (qsizetype at = 0; at < file.bytes.size(); at += 7777)
            zip += writer.add(file.bytes.constData() + at, std::min<qsizetype>(7777, file.bytes.size() - at));
        zip += writer.endEntry();
    }
    zip += writer.finish();

    const std::map<QString, QByteArray> entries = entriesOf(zip);
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& file : files)
        EXPECT_EQ(entries.at(file.name), file.bytes) << file.name.toStdString();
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
    const QByteArray zip = first.left(got) + readAll(*answer.source, 4096);

    const std::map<QString, QByteArray> entries = entriesOf(zip);
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.at("cue.pdf"), pattern(1 << 20));
    EXPECT_EQ(entries.at("show.ostrella"), "show");
    EXPECT_EQ(read(folders_.archive()), zip);
    EXPECT_TRUE(QDir(folders_.documents()).entryList({".ostrella-*"}, QDir::Files | QDir::Hidden).isEmpty());
}
} // namespace
