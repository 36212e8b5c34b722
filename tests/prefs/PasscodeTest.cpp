/*
 * Follows a passcode from key presses to storage. PasscodeEntry is tested alone as a state machine
 * fed with key lists, FullscreenPasscode over an in-memory backend and once over the file store,
 * and PasscodeEnterView through its key buttons with time moved by hand. The entry and the view
 * share one rule: a mismatch clears the confirmation and keeps the first entry, so a retry takes
 * four keys, not eight.
 */
#include "InstantAnimations.h"
#include "core/FullscreenPasscode.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/PasswordStore.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "prefs/PasscodeEnterView.h"
#include "prefs/PasscodeEntry.h"

#include <QFile>

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

void type(PasscodeEntry& entry, const std::vector<int>& keys)
{
    for (int key : keys)
        entry.keyPressed(key);
}

constexpr int kDelete = PasscodeEntry::kDeleteKey;

TEST(PasscodeEntryTest, KeysFillTheFirstEntryThenTheConfirmation)
{
    // Box counts are those left after the last key, and the entered text stays empty until the
    // stage is Confirmed.
    struct Case {
        const char* what;
        std::vector<int> keys;
        PasscodeEntry::Stage stage;
        int firstBoxes, secondBoxes;
        bool mismatch;
        QString entered;
    };
    using S = PasscodeEntry::Stage;
    // In the second case 1, 2, 3, delete leaves 1, 2; then 4, 5 complete the first entry as 1245,
    // and the next four keys confirm it. Deleting in an empty confirmation doesn't reopen the
    // first entry, so the following 9 fills one confirmation box. After 1234 against 4321 the
    // confirmation is emptied and the mismatch shows until the next key, which hides it and fills
    // one box. The keys -2 and 10 fill no box, whereas 0 is an ordinary digit.
    const Case cases[]{
        {"delete on nothing", {kDelete, kDelete}, S::First, 0, 0, false, {}},
        {"three, delete, two more", {1, 2, 3, kDelete, 4, 5, 1, 2, 4, 5}, S::Confirmed, 4, 4, false, "1245"},
        {"delete stops at the confirmation", {1, 2, 3, 4, kDelete, kDelete, 9}, S::Confirmation, 4, 1, false, {}},
        {"mismatch clears only the confirmation", {1, 2, 3, 4, 1, 2, 3, 5}, S::Confirmation, 4, 0, true, {}},
        {"then the same again succeeds", {1, 2, 3, 4, 1, 2, 3, 5, 1, 2, 3, 4}, S::Confirmed, 4, 4, false, "1234"},
        {"typing hides the mismatch", {1, 2, 3, 4, 4, 3, 2, 1, 1}, S::Confirmation, 4, 1, false, {}},
        {"other keys do nothing", {-2, 10, 0, 0, 0, 0, 0, 0, 0, 0}, S::Confirmed, 4, 4, false, "0000"},
        {"keys after success change nothing", {1, 1, 1, 1, 1, 1, 1, 1, kDelete, 2}, S::Confirmed, 4, 4, false, "1111"},
    };
    for (const Case& c : cases) {
        PasscodeEntry entry;
        type(entry, c.keys);
        EXPECT_EQ(entry.stage(), c.stage) << c.what;
        EXPECT_EQ(entry.filledBoxes(0), c.firstBoxes) << c.what;
        EXPECT_EQ(entry.filledBoxes(1), c.secondBoxes) << c.what;
        EXPECT_EQ(entry.showsMismatch(), c.mismatch) << c.what;
        EXPECT_EQ(entry.enteredPassword(), c.entered) << c.what;
    }
}

TEST(PasscodeEntryTest, TheListenerHearsEachStep)
{
    std::vector<std::string> heard;
    // The callbacks are, in order: first entry complete, confirmation wrong, confirmation right.
    PasscodeEntry entry(
        {[&] { heard.push_back("confirm"); }, [&] { heard.push_back("mismatch"); }, [&] { heard.push_back("done"); }});
    // 5677 differs from 5678 in the last digit. "confirm" isn't heard again after the mismatch,
    // because the first entry is still in place.
    type(entry, {5, 6, 7, 8, 5, 6, 7, 7, 5, 6, 7, 8});
    EXPECT_EQ(heard, (std::vector<std::string>{"confirm", "mismatch", "done"}));
}

// A store that can be told to refuse writes, as a locked keychain would.
class FakeBackend final : public PasswordBackend {
public:
    // A missing secret gives nullopt, which stays distinct from a stored empty text.
    std::optional<QString> password(const QString& service, const QString& account) const override
    {
        const auto found = secrets.find({service, account});
        // The explicit optional gives both branches a common type; nullopt and a bare QString have
        // none.
        return found == secrets.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    bool setPassword(const QString& service, const QString& account, const QString& secret) override
    {
        // A refused write leaves an earlier secret as it was.
        if (refuses)
            return false;
        secrets[{service, account}] = secret;
        return true;
    }
    bool removePassword(const QString& service, const QString& account) override
    {
        // Erasing a missing key does nothing, so removal succeeds either way.
        secrets.erase({service, account});
        return true;
    }

    // Public, so tests can inspect the exact key used and plant values without going through
    // setPassword.
    std::map<std::pair<QString, QString>, QString> secrets;
    bool refuses = false;
};

TEST(FullscreenPasscodeTest, StoresVerifiesAndClearsUnderItsOwnAccount)
{
    FakeBackend backend;
    FullscreenPasscode passcode(backend);
    EXPECT_FALSE(passcode.isSet());
    // With nothing stored, even an empty guess must fail.
    EXPECT_FALSE(passcode.matches(QString()));
    ASSERT_TRUE(passcode.store(QStringLiteral("0417")));
    // Reads the map directly to pin the service and account names; at() throws if the secret sits
    // under another key.
    EXPECT_EQ(backend.secrets.at({QStringLiteral("Ostrella"), QStringLiteral("FSPassword")}), QStringLiteral("0417"));
    EXPECT_TRUE(passcode.isSet());
    EXPECT_TRUE(passcode.matches(QStringLiteral("0417")));
    EXPECT_FALSE(passcode.matches(QStringLiteral("0418")));
    ASSERT_TRUE(passcode.store(QStringLiteral("9999"))); // replaces
    EXPECT_FALSE(passcode.matches(QStringLiteral("0417")));
    EXPECT_TRUE(passcode.clear());
    EXPECT_FALSE(passcode.isSet());
}

TEST(FullscreenPasscodeTest, AnEmptyStoredTextIsNoPasscodeAndAFailedStoreIsReported)
{
    FakeBackend backend;
    FullscreenPasscode passcode(backend);
    // The key exists but its text is empty. A plain comparison would let an empty guess match it.
    backend.secrets[{FullscreenPasscode::kService, FullscreenPasscode::kAccount}] = QString();
    EXPECT_FALSE(passcode.isSet());
    EXPECT_FALSE(passcode.matches(QString()));
    backend.refuses = true;
    EXPECT_FALSE(passcode.store(QStringLiteral("1234")));
    // A refused write must not leave the passcode looking set.
    EXPECT_FALSE(passcode.isSet());
}

TEST(FullscreenPasscodeTest, ThePasscodeNeverReachesTheSettingsFile)
{
    PasswordStore store(PasswordStore::Backend::File);
    FullscreenPasscode passcode(store);
    ASSERT_TRUE(passcode.store(QStringLiteral("8642")));
    // Puts a setting in the file, and synchronize() writes it to disk before the file is opened
    // and searched.
    UserDefaults::standard().setBool(QStringLiteral("FSUsePassword"), true);
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    QFile settings(UserDefaults::standard().filePath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("8642"));
    // A second store object finds the secret, so it was kept outside the first one. It is also
    // used after the clear below, and has to notice a removal made through the other store.
    PasswordStore reopened(PasswordStore::Backend::File);
    EXPECT_TRUE(FullscreenPasscode(reopened).matches(QStringLiteral("8642")));
    EXPECT_TRUE(passcode.clear());
    EXPECT_FALSE(FullscreenPasscode(reopened).isSet());
}

} // namespace

namespace {

TEST(PasscodeEnterViewTest, KeysShowBulletsAndAMatchingConfirmationReportsAfterAMoment)
{
    ManualScreenTime time;
    const InstantAnimations instantAnimations;
    PasscodeEnterView view(QRect(0, 0, 320, 480));
    QString reported;
    view.setSuccess([&](const QString& passcode) { reported = passcode; });
    // Emits the buttons' signals directly, with no mouse events involved.
    const auto press = [&](std::initializer_list<int> keys) {
        for (int key : keys)
            emit view.keyButton(key)->touchUpInside();
    };
    // Two keys fill boxes 0 and 1, so box 2 is still empty.
    press({4, 7});
    EXPECT_EQ(view.boxTitle(0, 1), QStringLiteral("•"));
    EXPECT_TRUE(view.boxTitle(0, 2).isEmpty());
    press({1, 9});
    EXPECT_EQ(view.panel(1)->frame().topLeft(), QPoint(0, 0)); // the confirmation slid in
    // 4718 against 4719: the message appears and the confirmation boxes are emptied.
    press({4, 7, 1, 8});
    EXPECT_FALSE(view.messageLabel()->isHidden());
    EXPECT_TRUE(view.boxTitle(1, 0).isEmpty());
    press({4, 7, 1, 9});
    // The match is not reported at once; the callback fires when the success delay has passed.
    EXPECT_TRUE(reported.isEmpty());
    time.advance(PasscodeEnterView::kSuccessDelay);
    EXPECT_EQ(reported, QStringLiteral("4719"));
}

} // namespace
