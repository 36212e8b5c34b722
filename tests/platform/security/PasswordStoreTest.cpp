#include "platform/foundation/Folders.h"
#include "platform/security/PasswordFile.h"
#include "platform/security/PasswordStore.h"

#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
const QString service = QStringLiteral("Ostrella");
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions modeBits(const QString& path)
{
    // QFileInfo adds the *User flags for the current user; only the mode bits matter here.
    return QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

class PasswordFileTest : public ::testing::Test {
protected:
    void SetUp() override { TestHome::reset(); }
    PasswordStore store{PasswordStore::Backend::File};
    QString path = PasswordFile::defaultPath();
};

TEST_F(PasswordFileTest, KeepsOneSecretPerServiceAndAccount)
{
    EXPECT_FALSE(store.password(service, "UUID"));
    ASSERT_TRUE(store.setPassword(service, "UUID", "0f8fad5b-d9cb-469f-a165-70867728950e"));
    ASSERT_TRUE(store.setPassword(service, "FSPassword", "1234"));
    ASSERT_TRUE(store.setPassword("Other", "FSPassword", "9999"));
    ASSERT_TRUE(store.setPassword(service, "FSPassword", "4321"));
    ASSERT_TRUE(store.setPassword(service, "Empty", ""));

    PasswordStore reopened(PasswordStore::Backend::File);
    EXPECT_EQ(reopened.password(service, "UUID"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(reopened.password(service, "FSPassword"), "4321");
    EXPECT_EQ(reopened.password("Other", "FSPassword"), "9999");
    EXPECT_EQ(reopened.password(service, "Empty"), "");

    EXPECT_TRUE(reopened.removePassword(service, "FSPassword"));
    EXPECT_TRUE(reopened.removePassword(service, "FSPassword"));
    EXPECT_FALSE(store.password(service, "FSPassword"));
    EXPECT_EQ(store.password("Other", "FSPassword"), "9999");
}

TEST_F(PasswordFileTest, FileIsPrivateAndOutsideTheSharedDocuments)
{
    ASSERT_TRUE(store.setPassword(service, "Ostrella", "secret"));
    EXPECT_EQ(modeBits(path), ownerOnly);
    EXPECT_EQ(modeBits(QFileInfo(path).absolutePath()), ownerOnly | QFileDevice::ExeOwner);
    EXPECT_TRUE(path.startsWith(Folders::library() + "/"));
    EXPECT_FALSE(path.startsWith(Folders::documents()));

    QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_EQ(store.password(service, "Ostrella"), "secret");
    EXPECT_EQ(modeBits(path), ownerOnly) << "a file opened up by hand is made private again";
}

TEST_F(PasswordFileTest, DamagedFileIsKeptAsideAndNeverLogsSecrets)
{
    static QStringList messages;
    messages.clear();
    const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        messages << text;
    });
    ASSERT_TRUE(store.setPassword(service, "UUID", "old-secret"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\"Ostrella\": {\"UUID\": \"old-sec");
    file.close();

    EXPECT_FALSE(store.password(service, "UUID"));
    EXPECT_TRUE(store.setPassword(service, "FSPassword", "new-secret"));
    EXPECT_EQ(store.password(service, "FSPassword"), "new-secret");
    qInstallMessageHandler(previous);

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
}
