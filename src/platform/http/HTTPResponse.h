#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class HTTPBodySource;

// What a connection answers to a request: nothing (the server sends 404), bytes (200 unless
// a status is given), a file to download, a download made while it is sent, or a bare status
// with an empty body.
struct HTTPResponse {
    enum class Kind { None, Data, File, Stream, Status };

    Kind kind = Kind::None;
    QByteArray data;
    QByteArray contentType;
    QString filePath; // of a file, or the name a stream is downloaded as
    unsigned status = 0;
    std::shared_ptr<HTTPBodySource> source;

    static HTTPResponse none() { return {}; }
    static HTTPResponse fromData(QByteArray bytes, QByteArray type)
    {
        return {Kind::Data, std::move(bytes), std::move(type), {}, 0, {}};
    }
    static HTTPResponse fromData(unsigned code, QByteArray bytes, QByteArray type)
    {
        return {Kind::Data, std::move(bytes), std::move(type), {}, code, {}};
    }
    static HTTPResponse fromFile(QString path) { return {Kind::File, {}, {}, std::move(path), 0, {}}; }
    static HTTPResponse fromStream(std::shared_ptr<HTTPBodySource> source, QString downloadName)
    {
        return {Kind::Stream, {}, {}, std::move(downloadName), 0, std::move(source)};
    }
    static HTTPResponse fromStatus(unsigned code) { return {Kind::Status, {}, {}, {}, code, {}}; }

    // No answer, or data of length 0, is sent as 404 with an empty body.
    bool isNotFound() const { return kind == Kind::None || (kind == Kind::Data && data.isEmpty()); }
};
