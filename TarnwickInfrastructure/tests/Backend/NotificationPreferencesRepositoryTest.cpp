#include "BackendClient/testing/BackendStandIn.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickExplore/PobbiSessionError.h"
#include "TarnwickInfrastructure/Backend/NotificationPreferencesRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/PobbiRepositorySupabase.h"
#include "TestSupport/TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarnwick;
using tarnwick::backend::testing::BackendStandIn;
using tarnwick::test::run;

namespace {

const QUuid preferencesUserId = QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159"));
// The server filter and the saved row use the upper-case spelling, which QUuid would not produce
// by itself.
const QString preferencesUserText = QStringLiteral("FF1C64D3-31B1-47A9-9A5A-AE5012A54159");

class NotificationPreferencesRepositoryTest : public ::testing::Test
{
protected:
    // The client is declared further down, yet it is ready here: members are initialised before
    // the constructor body runs.
    NotificationPreferencesRepositoryTest() { backend::testing::signIn(*client, preferencesUserId); }

    std::shared_ptr<NotificationPreferencesRepositorySupabase> make(NotificationActivityColumns columns)
    {
        return makeSupabaseRepository<NotificationPreferencesRepositorySupabase>(client, columns);
    }
    // Queues one read limited to the signed-in user and to a single row. An empty array stands for
    // a user who has saved nothing yet.
    void expectRead(const QString& columns, const QJsonArray& rows)
    {
        standIn.expect("GET", QStringLiteral("/rest/v1/notification_preferences"))
            .query({ { QStringLiteral("select"), columns },
                { QStringLiteral("user_id"), QStringLiteral("eq.") + preferencesUserText },
                { QStringLiteral("limit"), QStringLiteral("1") } })
            .respond(200, rows);
    }

    BackendStandIn standIn;
    std::shared_ptr<backend::BackendClient> client = standIn.makeClient();
};

} // namespace

TEST_F(NotificationPreferencesRepositoryTest, ReadsTheEditionsColumnsAndItsDefaultsWithoutARow)
{
    // In a select, "friend_activity:mac_friend_activity" returns the second column under the first
    // name. The replies below can therefore use the plain names for either edition.
    const QString mac
        = QStringLiteral("user_id,friend_requests,friend_activity:mac_friend_activity,locker_requests,"
                         "locker_activity:mac_locker_activity");
    expectRead(mac, QJsonArray());
    EXPECT_EQ(run(make(NotificationActivityColumns::mac)->fetchPreferences()),
        (NotificationPreferences { true, false, true, false }));
    expectRead(QStringLiteral("user_id,friend_requests,friend_activity,locker_requests,locker_activity"),
        QJsonArray());
    EXPECT_EQ(run(make(NotificationActivityColumns::phone)->fetchPreferences()),
        NotificationPreferences::defaults());

    // The last two switches are the reverse of the defaults checked above (true, false), which
    // proves that they come from the row.
    expectRead(mac,
        QJsonArray { QJsonObject { { QStringLiteral("user_id"), preferencesUserText },
            { QStringLiteral("friend_requests"), true }, { QStringLiteral("friend_activity"), false },
            { QStringLiteral("locker_requests"), false }, { QStringLiteral("locker_activity"), true } } });
    EXPECT_EQ(run(make(NotificationActivityColumns::mac)->fetchPreferences()),
        (NotificationPreferences { true, false, false, true }));

    // A row with a null switch is refused, not read as a default.
    expectRead(mac,
        QJsonArray { QJsonObject { { QStringLiteral("user_id"), preferencesUserText },
            { QStringLiteral("friend_requests"), QJsonValue::Null },
            { QStringLiteral("friend_activity"), false }, { QStringLiteral("locker_requests"), false },
            { QStringLiteral("locker_activity"), true } } });
    EXPECT_THROW(run(make(NotificationActivityColumns::mac)->fetchPreferences()), AppDecodingError);
}

TEST_F(NotificationPreferencesRepositoryTest, SavingFromTheMacSendsOnlyItsOwnActivityColumns)
{
    // Merging on user_id changes just the columns in the body. The phone's friend_activity and
    // locker_activity are left out so that a save from the Mac cannot overwrite them. The body
    // needs the real mac_ names, because the renaming applies to reads.
    standIn.expect("POST", QStringLiteral("/rest/v1/notification_preferences"))
        .query({ { QStringLiteral("on_conflict"), QStringLiteral("user_id") } })
        .header("Prefer", "resolution=merge-duplicates,return=minimal")
        .json(QJsonObject { { QStringLiteral("user_id"), preferencesUserText },
            { QStringLiteral("friend_requests"), true }, { QStringLiteral("mac_friend_activity"), false },
            { QStringLiteral("locker_requests"), true }, { QStringLiteral("mac_locker_activity"), true } })
        .respondRaw(201, {});
    run(make(NotificationActivityColumns::mac)
            ->savePreferences(NotificationPreferences { true, false, true, true }));
}

TEST_F(NotificationPreferencesRepositoryTest, MarketingEmailsQueryAndSetReadTheStateExactly)
{
    const auto repository = make(NotificationActivityColumns::mac);
    // Asking and changing go to the same function, and the body tells them apart: an empty object
    // asks, while a subscribed field sets the choice.
    standIn.expect("POST", QStringLiteral("/functions/v1/marketing_emails"))
        .json(QJsonObject())
        .respond(200, QJsonObject { { QStringLiteral("state"), QStringLiteral("noEmail") } });
    EXPECT_EQ(run(repository->fetchMarketingEmails()), MarketingEmailStatus::noEmail);
    standIn.expect("POST", QStringLiteral("/functions/v1/marketing_emails"))
        .json(QJsonObject { { QStringLiteral("subscribed"), true } })
        .respond(200, QJsonObject { { QStringLiteral("state"), QStringLiteral("subscribed") } });
    EXPECT_EQ(run(repository->setMarketingEmails(true)), MarketingEmailStatus::subscribed);
    // The comparison is exact, so "Subscribed" with a capital does not count as subscribed. A
    // state that is not recognised falls back to unsubscribed instead of raising an error.
    for (const char* other : { "Subscribed", "", "unsubscribed" })
        EXPECT_EQ(
            NotificationPreferencesRepositorySupabase::marketingStatusFromState(QString::fromLatin1(other)),
            MarketingEmailStatus::unsubscribed);
}

TEST_F(NotificationPreferencesRepositoryTest, SignedOutNothingIsSent)
{
    // The fixture has already signed in, so the session must be removed first.
    run(client->auth().clearSession());
    const auto repository = make(NotificationActivityColumns::mac);
    EXPECT_ANY_THROW(run(repository->fetchPreferences()));
    EXPECT_ANY_THROW(run(repository->fetchMarketingEmails()));
    const auto packs = makeSupabaseRepository<PobbiRepositorySupabase>(client);
    // Unlike the two checks above, this one fixes the error type: a missing session must reach the
    // caller as the packs' own error.
    EXPECT_THROW(run(packs->mintSession()), PobbiSessionError);
    EXPECT_TRUE(standIn.received().empty());
}

TEST_F(NotificationPreferencesRepositoryTest, PacksSessionKeepsNameAndValueAndRefusesAnIncompleteReply)
{
    const auto packs = makeSupabaseRepository<PobbiRepositorySupabase>(client);
    // The extra field is ignored; just name and value are carried into the cookie.
    standIn.expect("POST", QStringLiteral("/functions/v1/pobbi-session"))
        .respond(200,
            QJsonObject { { QStringLiteral("name"), QStringLiteral("sid") },
                { QStringLiteral("value"), QStringLiteral("v1") }, { QStringLiteral("extra"), 1 } });
    const PobbiSessionCookie cookie = run(packs->mintSession());
    EXPECT_EQ(cookie.name, u"sid");
    EXPECT_EQ(cookie.value, u"v1");
    standIn.expect("POST", QStringLiteral("/functions/v1/pobbi-session"))
        .respond(200, QJsonObject { { QStringLiteral("name"), QStringLiteral("sid") } });
    // EXPECT_THROW could check the type but not the kind. ADD_FAILURE does not throw, so a call
    // that succeeds is reported as a failure and is not swallowed by the catch.
    try {
        run(packs->mintSession());
        ADD_FAILURE() << "no error";
    } catch (const PobbiSessionError& error) {
        EXPECT_EQ(error.kind(), PobbiSessionError::Kind::serverError);
    }
}
