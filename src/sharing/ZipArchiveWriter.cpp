/*
 * Builds a zip archive on a Qt device through minizip, each entry added whole from memory. The
 * constructor opens the archive, addEntry may then be called repeatedly, and close writes the
 * directory, after which the writer takes no more entries.
 */
#include "sharing/ZipArchiveWriter.h"

#include "sharing/ZipDeviceFunctions.h"

#include <minizip/zip.h>

namespace {
constexpr int kCompressionLevel = 1;
// Bit 11 of an entry's flags tells readers that its name is UTF-8.
constexpr uLong kUtf8NamesFlag = 1 << 11;
constexpr uLong kVersionMadeBy = 20;

zip_fileinfo entryInfo(const QDateTime& time)
{
    zip_fileinfo info{};
    const QDate date = time.date();
    const QTime clock = time.time();
    // minizip counts months from 0, so December is passed as 11.
    info.tmz_date = {uInt(clock.second()), uInt(clock.minute()), uInt(clock.hour()), uInt(date.day()),
        uInt(date.month() - 1), uInt(date.year())};
    return info;
}
} // namespace

ZipArchiveWriter::ZipArchiveWriter(QIODevice& device)
{
    zlib_filefunc64_def functions{};
    ZipDeviceFunctions::fill(&functions, &device);
    archive_ = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
}

ZipArchiveWriter::~ZipArchiveWriter()
{
    // The result is lost here, so a caller who needs it calls close first.
    close();
}

bool ZipArchiveWriter::addEntry(const QString& name, const QByteArray& bytes, const QDateTime& localTime)
{
    if (!archive_)
        return false;
    const zip_fileinfo info = entryInfo(localTime);
    const QByteArray storedName = name.toUtf8();
    if (zipOpenNewFileInZip4_64(archive_, storedName.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
            kCompressionLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy,
            kUtf8NamesFlag, bytes.size() >= 0xffffffffLL ? 1 : 0)
        != ZIP_OK)
        return false;
    const bool written = zipWriteInFileInZip(archive_, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
    // The entry is closed even after a failed write, so the close stands before `written`.
    return zipCloseFileInZip(archive_) == ZIP_OK && written;
}

bool ZipArchiveWriter::close()
{
    if (!archive_)
        return false;
    const bool closed = zipClose(archive_, nullptr) == ZIP_OK;
    // Makes a second close, such as the destructor's, return false without touching the freed
    // archive.
    archive_ = nullptr;
    return closed;
}
