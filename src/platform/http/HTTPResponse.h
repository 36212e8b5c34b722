#pragma once

#include <QByteArray>
#include <QString>

// What a connection answers to a request: nothing (the server sends 404), bytes (200 unless
// a status is given), a file to download, or a bare status with an empty body.
struct HTTPResponse {
    enum class Kind { None, Data, File, Status };

    Kind kind = Kind::None;
    QByteArray data;
    QByteArray contentType;
    QString filePath;
    unsigned status = 0;

    static HTTPResponse none() { return {}; }
    static HTTPResponse fromData(QByteArray bytes, QByteArray type)
    {
        return {Kind::Data, std::move(bytes), std::move(type), {}, 0};
    }
    static HTTPResponse fromData(unsigned code, QByteArray bytes, QByteArray type)
    {
        return {Kind::Data, std::move(bytes), std::move(type), {}, code};
    }
    static HTTPResponse fromFile(QString path) { return {Kind::File, {}, {}, std::move(path), 0}; }
    static HTTPResponse fromStatus(unsigned code) { return {Kind::Status, {}, {}, {}, code}; }

    // No answer, or data of length 0, is sent as 404 with an empty body.
    bool isNotFound() const { return kind == Kind::None || (kind == Kind::Data && data.isEmpty()); }
};
