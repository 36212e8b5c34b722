/*
 * Several threads, each with its own connection, post fixture uploads while the main thread saves
 * fixtures and keeps its event loop turning. Both sides add to the same preset index on disk. The
 * two sides use different manufacturer names, so the entries of each can be counted apart once the
 * threads have been joined. A shared atomic counter, raised by a notification observer, shows
 * whether uploads were announced by the time they were answered.
 */
#include "UploadTestBytes.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "sharing/FileServerHTTPConnection.h"
#include "sharing/FileSharingNotifications.h"
#include "show/FixtureLibrary.h"
#include "show/FixturePresetIndex.h"
#include "show/KVDMXFixturePreset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// The file server's connection threads upload fixture files at once while the main thread saves
// fixtures of its own: all write the one fixture index, so none may lose another's entries, and
// every upload is announced before its answer (run under ThreadSanitizer too).
namespace {
constexpr int kConnections = 3;
constexpr int kUploads = 24;
// Past this many saves the main thread just processes events until the uploads end.
constexpr int kMaxSaves = 150;

std::shared_ptr<KVDMXFixturePreset> preset(const QString& manufacturer, const QString& model)
{
    auto made = std::make_shared<KVDMXFixturePreset>();
    made->setManufacturerName(manufacturer);
    made->setModelName(model);
    return made;
}

// The preset goes through a real file so that the upload holds exactly what writeFile produces.
// The bytes are in memory before the temporary folder is removed on return.
QByteArray fixtureBytes(const QString& model)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/f.qtxfixture";
    KVDMXFixturePreset::writeFile(preset("Uploaded", model), path);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Each manufacturer maps to a map of lists, and the list sizes are added up: lists of 1 and 2
// entries give 3. An unknown manufacturer gives 0.
int entriesOf(const QVariantMap& index, const QString& manufacturer)
{
    int count = 0;
    for (const QVariant& models : index.value(manufacturer).toMap())
        count += int(models.toList().size());
    return count;
}

TEST(FileServerThreadTest, UploadsOnConnectionThreadsAndSavesOnTheMainThreadLoseNoIndexEntry)
{
    const DataHome& home = DataHome::standard();
    QDir().mkpath(home.fixtures());
    QDir().mkpath(home.projects());
    // Starting from an empty index makes the final counts exact.
    FixturePresetIndex(home.presetIndex()).write(QVariantMap());
    std::vector<QByteArray> bodies;
    for (int i = 0; i < kUploads; ++i)
        bodies.push_back(
            formBody(QStringLiteral("up-%1.qtxfixture").arg(i).toUtf8(), fixtureBytes(QString::number(i))));

    std::atomic<int> announced = 0;
    NotificationCenter::defaultCenter().addObserver(
        FileSharingNotification::NewFileUploaded, nullptr, [&announced](const Notification&) { ++announced; },
        &announced);
    // This is set to the full count before any thread starts, so the save loop cannot end before
    // the last thread is done.
    std::atomic<int> uploading = kConnections;
    std::atomic<int> answeredEarly = 0;
    const FileServerHTTPConnection::Settings settings{
        home.home(), [] { return std::optional<QString>("x"); }, "Desk", "127.0.0.1"};
    std::vector<std::thread> connections;
    for (int c = 0; c < kConnections; ++c) {
        // The loop variable c is copied because it changes while the threads run; what is captured
        // by reference outlives them, as they are joined below.
        connections.emplace_back([&, c] {
            FileServerHTTPConnection connection(settings);
            // The stride shares out the uploads without overlap: thread 1 sends 1, 4, 7 and so on
            // up to 22.
            for (int i = c; i < kUploads; i += kConnections) {
                const QByteArray& body = bodies[size_t(i)];
                // The count never falls, so if it has not risen when the answer returns, this
                // upload cannot have been announced yet.
                const int announcedBefore = announced;
                connection.prepareForBodyWithSize(quint64(body.size()), "/");
                connection.processBodyData(body);
                connection.httpResponse("POST", "/", true);
                if (announced <= announcedBefore)
                    ++answeredEarly;
            }
            --uploading;
        });
    }
    int saved = 0;
    while (uploading > 0) {
        const QString model = QStringLiteral("Saved %1").arg(saved);
        // The number rises after a successful save alone, so it is both the next free model number
        // and the count expected in the index.
        if (saved < kMaxSaves
            && FixtureLibrary::saveNew(preset("Saved", model), home.fixtures() + "/" + model + ".qtxfixture")
                == FixtureLibrary::SaveOutcome::Saved)
            ++saved;
        QCoreApplication::processEvents();
    }
    for (std::thread& connection : connections)
        connection.join();
    // Events still queued when the threads ended are handled before the observer, which refers to
    // a local counter, is removed.
    QCoreApplication::processEvents();
    NotificationCenter::defaultCenter().removeObserver(&announced);

    // An index that cannot be read counts as empty, so the checks below fail instead of passing
    // unnoticed.
    const QVariantMap index = FixturePresetIndex(home.presetIndex()).read().value_or(QVariantMap());
    EXPECT_EQ(entriesOf(index, "Uploaded"), kUploads);
    EXPECT_EQ(entriesOf(index, "Saved"), saved);
    EXPECT_EQ(answeredEarly, 0) << "an upload was answered before it was announced";
}
} // namespace
