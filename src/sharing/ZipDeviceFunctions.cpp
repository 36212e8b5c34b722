/*
 * Adapts a QIODevice to the callbacks minizip uses for file access. The device travels as the
 * opaque pointer, and each callback casts it back, so it must outlive the archive opened with it.
 */
#include "sharing/ZipDeviceFunctions.h"

#include <QIODevice>

#include <minizip/ioapi.h>

namespace {
QIODevice* deviceOf(voidpf opaque)
{
    return static_cast<QIODevice*>(opaque);
}

voidpf ZCALLBACK openDevice(voidpf opaque, const void*, int)
{
    // minizip takes a null stream as a failed open, so the device itself stands in as the handle.
    return opaque;
}

uLong ZCALLBACK readDevice(voidpf opaque, voidpf, void* buffer, uLong size)
{
    const qint64 got = deviceOf(opaque)->read(static_cast<char*>(buffer), qint64(size));
    // A negative result would turn into a huge count in the unsigned type.
    return got < 0 ? 0 : uLong(got);
}

uLong ZCALLBACK writeDevice(voidpf opaque, voidpf, const void* buffer, uLong size)
{
    const qint64 written = deviceOf(opaque)->write(static_cast<const char*>(buffer), qint64(size));
    return written < 0 ? 0 : uLong(written);
}

ZPOS64_T ZCALLBACK tellDevice(voidpf opaque, voidpf)
{
    return ZPOS64_T(deviceOf(opaque)->pos());
}

long ZCALLBACK seekDevice(voidpf opaque, voidpf, ZPOS64_T offset, int origin)
{
    QIODevice* device = deviceOf(opaque);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = device->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = device->size();
    // Tested before the sum, which could overflow: from base 100, an offset above the largest
    // qint64 less 100 is refused.
    if (offset > ZPOS64_T(std::numeric_limits<qint64>::max() - base))
        return -1;
    return device->seek(base + qint64(offset)) ? 0 : -1;
}

int ZCALLBACK closeDevice(voidpf, voidpf)
{
    // The device belongs to the caller and stays open after the archive is closed.
    return 0;
}

int ZCALLBACK deviceError(voidpf, voidpf)
{
    return 0;
}
} // namespace

void ZipDeviceFunctions::fill(zlib_filefunc64_def_s* functions, QIODevice* device)
{
    functions->zopen64_file = openDevice;
    functions->zread_file = readDevice;
    functions->zwrite_file = writeDevice;
    functions->ztell64_file = tellDevice;
    functions->zseek64_file = seekDevice;
    functions->zclose_file = closeDevice;
    functions->zerror_file = deviceError;
    functions->opaque = device;
}
