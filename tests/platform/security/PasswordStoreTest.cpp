/*
 * Exercises the file-backed password store through its calls and through the file it leaves on
 * disk. The fixture tests start from a reset test home, write with one store object, and then read
 * back through it or a second one, or inspect and alter the file behind the store's back. That
 * shows which state lives in the file rather than in the object. The last test checks which
 * backend the shared standard store uses in a test run.
 */
#include "platform/security/PasswordStore.h"

#include "TestHome.h"
#include "platform/foundation/Folders.h"
#include "platform/security/PasswordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
const QString kService = QStringLiteral("Ostrella");
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions modeBits(const QString& path)
{
    // QFileInfo adds the *User flags for the current user; only the mode bits matter here.
    return QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

class PasswordFileTest : public ::testing::Test {
protected:
    void SetUp() override { TestHome::reset(); }
    // Both members are initialised before SetUp() runs, so the path is worked out before the home
    // is reset and must still be right afterwards.
    PasswordStore store{PasswordStore::Backend::File};
    QString path = PasswordFile::defaultPath();
};

TEST_F(PasswordFileTest, KeepsOneSecretPerServiceAndAccount)
{
    EXPECT_FALSE(store.password(kService, "UUID"));
    ASSERT_TRUE(store.setPassword(kService, "UUID", "0f8fad5b-d9cb-469f-a165-70867728950e"));
    ASSERT_TRUE(store.setPassword(kService, "FSPassword", "1234"));
    ASSERT_TRUE(store.setPassword("Other", "FSPassword", "9999"));
    ASSERT_TRUE(store.setPassword(kService, "FSPassword", "4321"));
    // An empty secret is a stored value: it must read back as "" and not as the missing result
    // that line one of this test expects for an unknown account.
    ASSERT_TRUE(store.setPassword(kService, "Empty", ""));

    // A second object on the same file proves that the secrets were written out and not merely
    // remembered by the first.
    PasswordStore reopened(PasswordStore::Backend::File);
    EXPECT_EQ(reopened.password(kService, "UUID"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(reopened.password(kService, "FSPassword"), "4321");
    EXPECT_EQ(reopened.password("Other", "FSPassword"), "9999");
    EXPECT_EQ(reopened.password(kService, "Empty"), "");

    EXPECT_TRUE(reopened.removePassword(kService, "FSPassword"));
    // Removing an entry that is already gone still counts as success.
    EXPECT_TRUE(reopened.removePassword(kService, "FSPassword"));
    // The removal went through the other object, so this store must not answer from an older copy
    // of its own.
    EXPECT_FALSE(store.password(kService, "FSPassword"));
    EXPECT_EQ(store.password("Other", "FSPassword"), "9999");
}

TEST_F(PasswordFileTest, FileIsPrivateAndOutsideTheSharedDocuments)
{
    ASSERT_TRUE(store.setPassword(kService, "Ostrella", "secret"));
    EXPECT_EQ(modeBits(path), kOwnerOnly);
    // A folder needs the execute bit to be entered, hence 0700 here against 0600 for the file.
    EXPECT_EQ(modeBits(QFileInfo(path).absolutePath()), kOwnerOnly | QFileDevice::ExeOwner);
    EXPECT_TRUE(path.startsWith(Folders::library() + "/"));
    EXPECT_FALSE(path.startsWith(Folders::documents()));

    QFile::setPermissions(path, kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The order matters: this read is what has to tighten the mode that the next line checks.
    EXPECT_EQ(store.password(kService, "Ostrella"), "secret");
    EXPECT_EQ(modeBits(path), kOwnerOnly) << "a file opened up by hand is made private again";
}

TEST_F(PasswordFileTest, DamagedFileIsKeptAsideAndNeverLogsSecrets)
{
    // The message handler is a plain function pointer, so its lambda can capture nothing; a static
    // list is reachable without a capture, and is cleared in case the test runs more than once.
    static QStringList messages;
    messages.clear();
    const auto previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
    ASSERT_TRUE(store.setPassword(kService, "UUID", "old-secret"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text stops inside a string, so it cannot be parsed as JSON.
    file.write("{\"Ostrella\": {\"UUID\": \"old-sec");
    file.close();

    EXPECT_FALSE(store.password(kService, "UUID"));
    EXPECT_TRUE(store.setPassword(kService, "FSPassword", "new-secret"));
    EXPECT_EQ(store.password(kService, "FSPassword"), "new-secret");
    qInstallMessageHandler(previous);

    // The failed read and the later write together leave exactly one set-aside copy.
    const QStringList aside = QDir(QFileInfo(path).absolutePath()).entryList({"Passwords.json.damaged-*"});
    EXPECT_EQ(aside.size(), 1);
    EXPECT_FALSE(messages.isEmpty());
    for (const QString& message : messages)
        EXPECT_FALSE(message.contains("secret")) << message.toStdString();
}

TEST(PasswordStoreTest, TestsUseTheFileStore)
{
    EXPECT_EQ(PasswordStore::standard().backend(), PasswordStore::Backend::File);
}
} // namespace
