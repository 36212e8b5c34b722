#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <optional>

// The file part of a multipart form body, parsed once as its pieces arrive: the delimiter
// line, then each part's header lines (in any order) until the empty line, then the part's
// bytes up to the next delimiter. The first part that names a file streams straight into a
// private temporary file in the folder where it will end up, so that storing it is a rename;
// the other parts are skipped.
class MultipartUpload {
public:
    // Bounds on a part header, so that a body without line ends cannot fill memory.
    static constexpr qsizetype kMaxHeaderBytes = 16 * 1024;
    static constexpr qsizetype kMaxHeaderLines = 32;

    // Where a file of this name goes, or nothing with the reason it is refused.
    using Destination = std::function<std::optional<QString>(const QString& fileName, QString* refusal)>;

    // What became of the file part once the body is in.
    enum class Problem { None, Refused, WriteFailed, DiskFull, TooLarge, Stopped };
    struct Result {
        std::unique_ptr<QTemporaryFile> file; // complete, or nothing
        QString destination;
        Problem problem = Problem::None;
        QString refusal; // why nothing was received, when so
    };

    explicit MultipartUpload(Destination destination);

    void append(QByteArrayView piece);

    // The delimiter line and the first header line of a part have arrived.
    bool hasPartHeader() const { return hasPartHeader_; }
    QString fileName() const { return fileName_; }
    // The uploaded file's name from a disposition line: after the last "; filename=", between
    // the first two double quotes, after the last backslash.
    static QString fileNameFromDisposition(const QByteArray& line);

    // Ends the body; a body cut before its closing delimiter gives no file, however much came.
    Result finish();

private:
    enum class State { Delimiter, Headers, Body, AfterDelimiter, Done, Failed };

    bool step();
    bool readLine(QByteArray* line);
    void readHeaderLine(const QByteArray& line);
    void beginPart();
    bool readBody();
    bool takeBodyInPlace(QByteArrayView piece);
    void write(QByteArrayView bytes);
    void writeHeldBytes();
    void dropFile();

    Destination destination_;
    State state_ = State::Delimiter;
    QByteArray buffer_;
    QByteArray boundary_; // CR LF and the delimiter line
    QList<QByteArray> partLines_;
    bool hasPartHeader_ = false;
    QString fileName_;
    bool fileTaken_ = false;
    bool inFilePart_ = false;
    std::unique_ptr<QTemporaryFile> file_;
    QByteArray fileBytes_; // bytes of the file not yet written
    QString fileDestination_;
    QString refusal_;
    bool writeFailed_ = false;
    bool diskFull_ = false;
};
