#pragma once

class QIODevice;
struct zlib_filefunc64_def_s;

// Lets minizip read and write a Qt device (a file or bytes in memory) instead of a path.
// The device must be open and seekable; minizip's "path" argument is ignored.
class ZipDeviceFunctions {
public:
    static void fill(zlib_filefunc64_def_s* functions, QIODevice* device);
};
