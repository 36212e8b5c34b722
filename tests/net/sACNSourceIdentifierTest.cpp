/*
 * Checks that the source identifier is created once, saved as text and then reused by later loads.
 * The tests share one stored entry, so the first clears it on entry and the others clear it when
 * they finish.
 */
#include "net/sACNSourceIdentifier.h"

#include "platform/security/PasswordStore.h"

#include <gtest/gtest.h>

namespace {

// Opens a store of its own, so it works before a test has created one.
void clearStoredIdentifier()
{
    PasswordStore(PasswordStore::Backend::File)
        .removePassword(sACNSourceIdentifier::kService, sACNSourceIdentifier::kAccount);
}

} // namespace

TEST(sACNSourceIdentifierTest, MadeOnceStoredAsUuidTextAndTheSameAfterARestart)
{
    clearStoredIdentifier();
    CID first;
    {
        PasswordStore store(PasswordStore::Backend::File);
        first = sACNSourceIdentifier::load(store);
        const auto stored = store.password("Ostrella", "UUID");
        ASSERT_TRUE(stored);
        // 32 hex digits and four hyphens.
        EXPECT_EQ(stored->size(), 36);
        EXPECT_EQ(*stored, QString::fromStdString(cid_to_text(first)));
    }
    EXPECT_NE(first, CID{});
    PasswordStore reopened(PasswordStore::Backend::File); // a new process reads the same store
    EXPECT_EQ(sACNSourceIdentifier::load(reopened), first);
}

TEST(sACNSourceIdentifierTest, AnEmptyStoredTextIsReplaced)
{
    PasswordStore store(PasswordStore::Backend::File);
    ASSERT_TRUE(store.setPassword("Ostrella", "UUID", ""));
    const CID made = sACNSourceIdentifier::load(store);
    EXPECT_NE(made, CID{});
    // A second load returning the same value shows that the replacement was saved and not just
    // returned.
    EXPECT_EQ(sACNSourceIdentifier::load(store), made);
    clearStoredIdentifier();
}

TEST(sACNSourceIdentifierTest, AStoredTextIsUsedAsItStands)
{
    PasswordStore store(PasswordStore::Backend::File);
    ASSERT_TRUE(store.setPassword("Ostrella", "UUID", "00112233-4455-6677-8899-aabbccddeeff"));
    // The text is stored in lower case and comes back in upper case, so the comparison covers the
    // identifier's bytes rather than its spelling.
    EXPECT_EQ(cid_to_text(sACNSourceIdentifier::load(store)), "00112233-4455-6677-8899-AABBCCDDEEFF");
    clearStoredIdentifier();
}
