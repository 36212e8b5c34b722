/*
 * Gives file server tests a temporary home on disk. GoogleTest builds a new fixture object for
 * each test, so files do not carry over; tests place files, talk to a connection and read back the
 * results.
 */
#pragma once

#include "sharing/FileServerHTTPConnection.h"
#include "sharing/SharedFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fresh home folder with the shared folders of a console, and a connection serving it.
class FileServerFixture : public ::testing::Test {
protected:
    static constexpr char kPassword[] = "correct horse";

    FileServerFixture()
        : folders_(home_.path())
    {
        for (const QString& folder : {folders_.projects(), folders_.fixtures(), folders_.images(),
                 folders_.visualiser(), folders_.html(), folders_.library() + "/Preferences"})
            QDir().mkpath(folder);
    }

    FileServerHTTPConnection::Settings settings() const
    {
        return {folders_.home(), [] { return std::optional<QString>(kPassword); }, "Stage Desk", "127.0.0.1"};
    }

    std::unique_ptr<FileServerHTTPConnection> connection() const
    {
        return std::make_unique<FileServerHTTPConnection>(settings());
    }

    // The folder is made first because QFile does not create it. A failed open ends only this
    // helper, and the calling test runs on.
    static void write(const QString& path, const QByteArray& bytes = "data")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads like an empty one.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Must stay declared before folders_, which is initialised from its path.
    QTemporaryDir home_;
    SharedFolders folders_;
};
