/*
 * Checks that a nonce is accepted once for each count, within its lifetime, and only by an object
 * with the secret it was issued under. Times are passed in, so expiry is tested without waiting.
 */
#include "platform/http/DigestNonces.h"

#include <gtest/gtest.h>

namespace {
using Clock = DigestNonces::Clock;
using namespace std::chrono_literals;
constexpr auto kLifetime = 300s;

TEST(DigestNoncesTest, EachNonceIsTakenOnceForEachCountAndOnlyWhileLive)
{
    DigestNonces nonces("secret", kLifetime);
    const Clock::time_point start{};
    const QByteArray nonce = nonces.issue(start);
    EXPECT_NE(nonces.issue(start), nonce) << "two challenges in one second get nonces of their own";
    EXPECT_TRUE(nonces.use(nonce, 1, start));
    EXPECT_FALSE(nonces.use(nonce, 1, start)) << "a replay";
    EXPECT_TRUE(nonces.use(nonce, 3, start));
    EXPECT_TRUE(nonces.use(nonce, 2, start)) << "parallel requests arrive out of order";
    EXPECT_FALSE(nonces.use(nonce, 2, start));
    // The highest count becomes 3 + kCountWindow + 1, which leaves count 3 one step outside the
    // window; it was used before as well, so either reason refuses it.
    EXPECT_TRUE(nonces.use(nonce, 3 + DigestNonces::kCountWindow + 1, start));
    EXPECT_FALSE(nonces.use(nonce, 3, start)) << "too far behind";
    // A fresh nonce with an unused count, so only its age can be the reason for the refusal.
    EXPECT_FALSE(nonces.use(nonces.issue(start), 1, start + kLifetime + 1s)) << "past its lifetime";

    QByteArray tampered = nonces.issue(start);
    // Picks whichever digit differs from the present one, so the nonce is changed whatever it
    // held.
    tampered[1] = tampered[1] == '0' ? '1' : '0';
    DigestNonces otherRun("another secret", kLifetime);
    for (const QByteArray& foreign : {tampered, otherRun.issue(start), QByteArray("abc"), QByteArray()})
        EXPECT_FALSE(nonces.use(foreign, 1, start)) << foreign.toStdString();
}

// Challenges cost the server nothing to remember, so however many are issued a nonce answered
// later is still live; nonces that opened logins are kept up to a bound.
TEST(DigestNoncesTest, ManyChallengesPushNoNonceOutAndRecordedOnesAreBounded)
{
    DigestNonces nonces("secret", kLifetime);
    const Clock::time_point start{};
    const QByteArray answeredLate = nonces.issue(start);
    for (int i = 0; i < 100000; ++i)
        nonces.issue(start);
    EXPECT_TRUE(nonces.use(answeredLate, 1, start + 3s));

    std::vector<QByteArray> used;
    // The late nonce is already recorded, so kMaxRecorded more make one too many and one has to
    // go.
    for (qsizetype i = 0; i < DigestNonces::kMaxRecorded; ++i) {
        used.push_back(nonces.issue(start));
        ASSERT_TRUE(nonces.use(used.back(), 1, start));
    }
    // Count 2 was not used before, so this is no replay: the nonce itself is no longer accepted,
    // while the newest one still is.
    EXPECT_FALSE(nonces.use(answeredLate, 2, start)) << "the earliest issued made room";
    EXPECT_TRUE(nonces.use(used.back(), 2, start));
}
} // namespace
