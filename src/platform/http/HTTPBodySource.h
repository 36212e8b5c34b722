#pragma once

#include <QtGlobal>

// The body of an answer made while it is sent, a piece at a time on the server's thread, so
// that a large answer neither sits whole in memory nor holds up other requests.
class HTTPBodySource {
public:
    virtual ~HTTPBodySource() = default;
    // Copies the next bytes (at least one, at most `max`) into `buffer` and says how many; 0 at
    // the end of the body, -1 when it cannot be made whole (the client then sees it cut).
    virtual qint64 read(char* buffer, qint64 max) = 0;
};
