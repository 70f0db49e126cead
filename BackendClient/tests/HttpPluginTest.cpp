// The program's HTTP plugin as the backend client reaches it.
#include "BackendClient/BackendClient.h"
#include "BackendClient/testing/BackendStandIn.h"
#include "TarnwickCore/PluginHttpTransport.h"
#include "TestSupport/TestSupport.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::backend;
using tarnwick::backend::testing::BackendStandIn;
using tarnwick::test::run;
using tarnwick::test::WarningCount;

namespace {

// The options hold only the address of `http`, so each test declares its transport before the
// client and thereby destroys it after the client.
std::unique_ptr<BackendClient> clientOver(HttpTransport& http, const QUrl& url)
{
    BackendClientOptions options;
    options.http = &http;
    return std::make_unique<BackendClient>(url, QString::fromLatin1(BackendStandIn::key), std::move(options));
}

} // namespace

TEST(HttpPlugin, ARequestLoadsTheBuildTreesPluginAndIsAnswered)
{
    BackendStandIn standIn;
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/ping")).json(QJsonObject()).respond(200, 7);
    PluginHttpTransport http;
    auto client = clientOver(http, standIn.url());
    // Neither constructing the transport nor handing it to a client may load the plugin; the
    // request below is what triggers it.
    EXPECT_FALSE(http.isLoaded()) << "loaded before any request";

    EXPECT_EQ(run(client->rpc(QStringLiteral("ping")).execute()).json(), QJsonValue(7));
    EXPECT_TRUE(http.isLoaded()) << http.failure().toStdString();
}

TEST(HttpPlugin, WithoutThePluginEveryRequestFailsClearlyAndTheReasonIsLoggedOnce)
{
    QTemporaryDir dir;
    const QString notAPlugin
        = tarnwick::test::writeNonLibrary(dir, QString::fromLatin1(PluginHttpTransport::pluginFileName));
    // An empty path means the decoy file could not be written, and the second round would then not
    // test a file that exists but is no library.
    ASSERT_FALSE(notAPlugin.isEmpty());

    for (const QString& path : { dir.filePath(QStringLiteral("missing.so")), notAPlugin }) {
        SCOPED_TRACE(path.toStdString());
        WarningCount warnings;
        PluginHttpTransport http({ path });

        // The answer comes from the event loop, and not at all to an exchange given up before.
        int answered = 0;
        HttpFailure failure = HttpFailure::none;
        auto exchange = http.start({}, [&](HttpAnswer answer) {
            ++answered;
            failure = answer.failure;
        });
        auto givenUp = http.start({}, [&](HttpAnswer) { ++answered; });
        // Both callbacks raise the same counter, so a final count of 1 shows that the exchange
        // dropped here stayed silent while the kept one was answered.
        givenUp.reset();
        // Even a failure known at once must not call back from inside `start`.
        EXPECT_EQ(answered, 0);
        test::processEvents();
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(failure, HttpFailure::unavailable);

        // Nothing is expected to listen here. The expected description is the one for missing
        // network support, so an attempted connection that was refused would not pass as the same
        // error.
        auto client = clientOver(http, QUrl(QStringLiteral("http://127.0.0.1:9")));
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                run(client->rpc(QStringLiteral("anything")).execute());
                ADD_FAILURE() << "no error";
            } catch (const UrlLoadingError& error) {
                EXPECT_EQ(error.code(), UrlLoadingError::unknown);
                EXPECT_EQ(error.description(), u"The program's network support could not be loaded.");
            }
        }
        EXPECT_FALSE(http.isLoaded());
        EXPECT_FALSE(http.failure().isEmpty());
        // Four requests were started on this transport, two directly and two through the client,
        // yet the load failure is logged once.
        EXPECT_EQ(warnings(), 1);
    }
}
