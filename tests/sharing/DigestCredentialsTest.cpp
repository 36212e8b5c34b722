/*
 * Checks which Authorization headers parse as Digest logins and whether a parsed one proves a
 * password. Most refused headers are the valid example with a single change, so the refusal comes
 * from that change alone.
 */
#include "platform/http/DigestCredentials.h"

#include <gtest/gtest.h>

namespace {
// RFC 2617's own example, 3.5.
const QByteArray kExample = "Digest username=\"Mufasa\", realm=\"testrealm@host.com\", "
                            "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", uri=\"/dir/index.html\", qop=auth, "
                            "nc=00000001, cnonce=\"0a4f113b\", response=\"6629fae49393a05397450978507c4ef1\", "
                            "opaque=\"5ccc069c403ebaf9f0171e9517f40e41\"";

TEST(DigestCredentialsTest, TheRightPasswordAnswersAndNoOtherDoes)
{
    const std::optional<DigestCredentials> credentials = DigestCredentials::parse(kExample);
    ASSERT_TRUE(credentials);
    EXPECT_EQ(credentials->userName, "Mufasa");
    EXPECT_EQ(credentials->uri, "/dir/index.html");
    EXPECT_EQ(credentials->count, 1u);
    EXPECT_TRUE(credentials->answer("GET", "Circle Of Life"));
    EXPECT_FALSE(credentials->answer("GET", "Circle of Life"));
    // The method is hashed into the response, so an answer made for GET proves nothing for POST,
    // even with the right password.
    EXPECT_FALSE(credentials->answer("POST", "Circle Of Life"));
}

TEST(DigestCredentialsTest, HeadersThatAreNoCompleteDigestLoginAreNotCredentials)
{
    QByteArray withoutResponse = kExample;
    // QByteArray::replace changes nothing when the text is not found, so these strings must match
    // the example exactly; otherwise the header stays valid and the check below fails.
    withoutResponse.replace("response=\"6629fae49393a05397450978507c4ef1\", ", "");
    QByteArray otherQop = kExample;
    otherQop.replace("qop=auth", "qop=auth-int");
    QByteArray sha = kExample + ", algorithm=SHA-256";
    QByteArray unterminated = kExample;
    // Cuts off the closing quote of the opaque value.
    unterminated.chop(1);
    QByteArray twice = kExample + ", username=\"Scar\"";
    QByteArray badCount = kExample;
    badCount.replace("nc=00000001", "nc=xyz");
    const QByteArray cases[] = {"", "Basic T3N0cmVsbGE6cGFzcw==", "Digest", "Digestusername=\"a\"", withoutResponse,
        otherQop, sha, unterminated, twice, badCount, "Digest , , =x"};
    for (const QByteArray& header : cases)
        EXPECT_FALSE(DigestCredentials::parse(header)) << header.toStdString();
    QByteArray escaped = kExample;
    escaped.replace("username=\"Mufasa\"", "username=\"Mu\\\"fasa\"");
    // The header carries Mu\"fasa: the escaped quote does not end the value, and the backslash is
    // dropped. The response no longer fits this name, but parsing does not check it.
    EXPECT_EQ(DigestCredentials::parse(escaped)->userName, "Mu\"fasa");
}
} // namespace
