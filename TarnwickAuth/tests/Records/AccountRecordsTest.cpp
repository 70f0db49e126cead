/*
 * Checks the JSON form of the account records and the rules for emails, passwords, usernames and
 * avatars. Record tests write and read JSON and expect AppDecodingError for fields that are
 * missing, null or of the wrong type. Rule tests run through accepted and refused texts, many of
 * them one change away from each other, so a failure points to a single rule. The last test reads
 * identity token bytes as text.
 */
#include "TarnwickAuth/Account.h"
#include "TarnwickAuth/AppleIdentityToken.h"
#include "TarnwickAuth/AuthError.h"
#include "TarnwickAuth/EmailRules.h"
#include "TarnwickAuth/LinkedAuthAccount.h"
#include "TarnwickAuth/NotificationPreferences.h"
#include "TarnwickAuth/PasswordRules.h"
#include "TarnwickAuth/ProfilePictureRules.h"
#include "TarnwickAuth/UpdateAccountDto.h"
#include "TarnwickAuth/UsernameRules.h"
#include "TarnwickCore/CoreErrors.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// Text that isn't a JSON object gives an empty object instead of an error, so a typo in a test's
// JSON shows up as missing fields.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(AccountRecords, AccountRoundTripsThroughItsFourKeysAndRefusesAnythingElse)
{
    const Account account { QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159")),
        QStringLiteral("al"), QStringLiteral("a@b.co"), QStringLiteral("default/mood/lock-red-coy.png") };
    const QJsonObject json = account.toJson();
    // QJsonObject returns its keys sorted, so this list is alphabetical whatever the order of
    // insertion.
    EXPECT_EQ(json.keys(),
        (QStringList { QStringLiteral("avatar"), QStringLiteral("email"), QStringLiteral("id"),
            QStringLiteral("username") }));
    // Ids are written in upper case but read in either case: the lower-case JSON below gives the
    // same account.
    EXPECT_EQ(
        json.value(QStringLiteral("id")).toString(), QStringLiteral("FF1C64D3-31B1-47A9-9A5A-AE5012A54159"));
    EXPECT_EQ(Account::fromJson(json), account);
    EXPECT_EQ(
        Account::fromJson(object(
            R"({"id":"ff1c64d3-31b1-47a9-9a5a-ae5012a54159","username":"al","email":"a@b.co","avatar":"default/mood/lock-red-coy.png"})")),
        account);
    // Each object breaks one thing: the avatar key has another name, the email is null, the id
    // isn't a UUID, the username is a number.
    for (const char* bad :
        { R"({"id":"ff1c64d3-31b1-47a9-9a5a-ae5012a54159","username":"al","email":"a@b.co","avatarPath":"x"})",
            R"({"id":"ff1c64d3-31b1-47a9-9a5a-ae5012a54159","username":"al","email":null,"avatar":"x"})",
            R"({"id":"not-a-uuid","username":"al","email":"a@b.co","avatar":"x"})",
            R"({"id":"ff1c64d3-31b1-47a9-9a5a-ae5012a54159","username":7,"email":"a@b.co","avatar":"x"})" })
        EXPECT_THROW(Account::fromJson(object(bad)), AppDecodingError) << bad;
    Account other = account;
    other.avatarPath = QStringLiteral("p");
    EXPECT_NE(other, account);
}

TEST(AccountRecords, LinkedAccountsAndProfileUpdatesLeaveAbsentFieldsOut)
{
    EXPECT_EQ((LinkedAuthAccount { LinkedAuthProvider::apple, std::nullopt }).toJson(),
        object(R"({"provider":"apple"})"));
    // A null email reads as absent, although writing leaves the key out.
    EXPECT_EQ(LinkedAuthAccount::fromJson(object(R"({"provider":"email","email":null})")),
        (LinkedAuthAccount { LinkedAuthProvider::email, std::nullopt }));
    EXPECT_THROW(LinkedAuthAccount::fromJson(object(R"({"provider":"Apple"})")), AppDecodingError);
    EXPECT_EQ(
        (UpdateAccountDto { QStringLiteral("al"), std::nullopt }).toJson(), object(R"({"username":"al"})"));
    // With nothing set the object is empty, so an unchanged field is not written as null.
    EXPECT_EQ(UpdateAccountDto {}.toJson(), QJsonObject());
    EXPECT_EQ(NotificationPreferences::defaults(), (NotificationPreferences { true, true, true, true }));
}

TEST(AccountRules, EmailAddresses)
{
    for (const char* good : { "a@b.co", "first.last+tag@mail.example.org", "x_y%z-1@sub-host.c0.io" })
        EXPECT_TRUE(EmailRules::isValid(QString::fromUtf8(good))) << good;
    // In order: empty, a one-letter last label, nothing before the @, a space inside, a leading
    // space, a trailing space, a non-ASCII letter, a digit in the last label, and a domain without
    // a dot.
    for (const char* bad :
        { "", "a@b.c", "@b.co", "a b@c.co", " a@b.co", "a@b.co ", "jos\xC3\xA9@b.co", "a@b.co1", "a@b" })
        EXPECT_FALSE(EmailRules::isValid(QString::fromUtf8(bad))) << bad;
}

TEST(AccountRules, Passwords)
{
    // Eight characters with an upper-case letter, a lower-case letter, a digit and a symbol pass;
    // "Abcde1#" below has seven and is refused.
    EXPECT_TRUE(PasswordRules::isValid(QStringLiteral("Abcdef1#")));
    EXPECT_TRUE(PasswordRules::isValid(QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789-xyz")));
    // Underscore and full stop don't count as the symbol, while the hyphen in the long password
    // above does. Spaces and line breaks are refused even when the rest would pass.
    for (const char* bad : { "", "Abcde1#", "abcdef1#", "ABCDEF1#", "Abcdefg#", "Abcdefg1", "Abcdef1_",
             "Abcdef1.", " Abcdef1#", "Abcdef1# ", " Abcdef1#x\n", "Abcd\nef1#" })
        EXPECT_FALSE(PasswordRules::isValid(QString::fromUtf8(bad))) << bad;
}

TEST(AccountRules, UsernamesCountUserPerceivedCharacters)
{
    EXPECT_FALSE(UsernameRules::isValid(QStringLiteral("ab")));
    EXPECT_TRUE(UsernameRules::isValid(QStringLiteral("abc")));
    // Spaces count like other characters and aren't trimmed.
    EXPECT_TRUE(UsernameRules::isValid(QStringLiteral("   ")));
    // The upper limit is inclusive: 20 passes and 21 fails.
    EXPECT_TRUE(UsernameRules::isValid(QString(20, u'x')));
    EXPECT_FALSE(UsernameRules::isValid(QString(21, u'x')));
    // Two letters with a combining accent are two characters.
    EXPECT_FALSE(UsernameRules::isValid(QStringLiteral("e\u0301e\u0301")));
    // Six UTF-16 units form three characters, the minimum. Counting units would also have accepted
    // the four-unit text above.
    EXPECT_TRUE(UsernameRules::isValid(QStringLiteral("e\u0301e\u0301e\u0301")));
}

TEST(AccountRules, TheBuiltInAvatarsBeginWithTheDefault)
{
    const QStringList& paths = ProfilePictureRules::avatarPaths();
    // Asserted first, because a shorter list could put index 12 out of range.
    ASSERT_EQ(paths.size(), 24);
    EXPECT_EQ(paths.front(), ProfilePictureRules::defaultAvatarPath());
    EXPECT_EQ(paths[12], QStringLiteral("default/mood/lock-pink-grin.png"));
    EXPECT_EQ(paths.back(), QStringLiteral("default/mood/lock-yellow-smile.png"));
}

TEST(AppleIdentityToken, AMissingOrUnreadableCredentialIsInvalid)
{
    EXPECT_EQ(appleIdentityToken(QByteArray("header.payload.sig")), QStringLiteral("header.payload.sig"));
    // The two inputs are no bytes at all and the bytes FF FE, which aren't valid UTF-8.
    for (const std::optional<QByteArray>& bad :
        { std::optional<QByteArray>(), std::optional<QByteArray>(QByteArray("\xff\xfe")) }) {
        try {
            appleIdentityToken(bad);
            // Records the failure and goes on, so the second input is still tried if the first is
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const AuthError& error) {
            EXPECT_EQ(error.id(), QStringLiteral("invalid_oauth_credentials"));
        }
    }
}
