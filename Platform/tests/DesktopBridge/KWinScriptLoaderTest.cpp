// The KWin script loader against a fake KWin scripting object (org.kde.KWin /Scripting) on a private
// D-Bus daemon. Skipped where dbus-daemon cannot be started.
#include "Platform/Workspace/DesktopBridge/KWinScriptLoader.h"

#include "TestSupport/PrivateBus.h"
#include "TestSupport/TestSupport.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <gtest/gtest.h>

using namespace tarnwick::platform;
using tarnwick::test::PrivateBus;
using tarnwick::test::waitUntil;

namespace {

// KWin's scripting object: records each call as "method arg...", answers as KWin does.
class FakeKWinScripting final : public QDBusVirtualObject
{
public:
    // Each call as one line of text, so a test can compare a whole exchange, order included.
    QStringList calls;
    // Follows the calls: loadScript sets it when the answer is not negative, unloadScript clears
    // it. A test sets it beforehand to play a script that is already there.
    bool loaded = false;
    // The id loadScript replies with. A negative value plays a refusal and leaves loaded false.
    int loadAnswer = 3;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QStringList call { message.member() };
        for (const QVariant& arg : message.arguments())
            call << arg.toString();
        calls << call.join(u' ');
        QDBusMessage reply;
        if (message.member() == QLatin1String("isScriptLoaded")) {
            reply = message.createReply(loaded);
        } else if (message.member() == QLatin1String("loadScript")) {
            loaded = loadAnswer >= 0;
            reply = message.createReply(loadAnswer);
        } else if (message.member() == QLatin1String("unloadScript")) {
            // The reply says whether a script was loaded before this call, and the flag is cleared
            // in the same step.
            reply = message.createReply(std::exchange(loaded, false));
        } else {
            // Other methods, start among them, get an empty reply, so a caller waiting for an
            // answer is not left to its timeout.
            reply = message.createReply();
        }
        connection.send(reply);
        // True tells Qt that the message was handled. With false, Qt would answer with an error of
        // its own.
        return true;
    }
};

class KWinScriptLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!bus.isRunning())
            GTEST_SKIP() << "dbus-daemon could not be started";
        program = bus.connect(QStringLiteral("program"));
        kwin = bus.connect(QStringLiteral("kwin"));
        ASSERT_TRUE(kwin.registerService(QStringLiteral("org.kde.KWin")));
        ASSERT_TRUE(kwin.registerVirtualObject(QStringLiteral("/Scripting"), &scripting));
    }

    std::unique_ptr<KWinScriptLoader> makeLoader()
    {
        return std::make_unique<KWinScriptLoader>(KWinScriptLoader::Options { program, scriptPath, 5000 });
    }

    // Declared first and so destroyed last, after the connections and the fake object that depend
    // on the daemon.
    PrivateBus bus;
    // QDBusConnection has no default constructor, so this is a placeholder until SetUp assigns the
    // real connection.
    QDBusConnection program { QString() };
    QDBusConnection kwin { QString() };
    FakeKWinScripting scripting;
    const QString scriptPath = QStringLiteral("/run/user/1000/app.tarnwick.desktop/kwin/main.js");
};

TEST_F(KWinScriptLoaderTest, LoadsAndStartsTheScriptAndUnloadsItAtTheEnd)
{
    auto loader = makeLoader();
    EXPECT_TRUE(tarnwick::test::run(loader->load()));
    EXPECT_TRUE(loader->isLoaded());
    EXPECT_EQ(scripting.calls,
        (QStringList { QStringLiteral("isScriptLoaded tarnwick-desktop-bridge"),
            QStringLiteral("loadScript ") + scriptPath + QStringLiteral(" tarnwick-desktop-bridge"),
            QStringLiteral("start") }));

    // Destroying the loader is what unloads the script. The call reaches the fake through the
    // event loop, so the test waits for a fourth entry after the three above.
    loader.reset();
    ASSERT_TRUE(waitUntil([&] { return scripting.calls.size() == 4; }));
    EXPECT_EQ(scripting.calls.last(), QStringLiteral("unloadScript tarnwick-desktop-bridge"));
    EXPECT_FALSE(scripting.loaded);
}

TEST_F(KWinScriptLoaderTest, ReplacesACopyLeftByAnEarlierRun)
{
    scripting.loaded = true;
    auto loader = makeLoader();
    EXPECT_TRUE(tarnwick::test::run(loader->load()));
    // The unload has to come between the query and the load. What follows the load is not compared
    // here.
    EXPECT_EQ(scripting.calls.mid(0, 3),
        (QStringList { QStringLiteral("isScriptLoaded tarnwick-desktop-bridge"),
            QStringLiteral("unloadScript tarnwick-desktop-bridge"),
            QStringLiteral("loadScript ") + scriptPath + QStringLiteral(" tarnwick-desktop-bridge") }));
}

TEST_F(KWinScriptLoaderTest, ARefusedOrMissingKWinLeavesNothingToUnload)
{
    scripting.loadAnswer = -1;
    auto refused = makeLoader();
    EXPECT_FALSE(tarnwick::test::run(refused->load()));
    EXPECT_FALSE(refused->isLoaded());
    // Destroyed while the fake still owns its name, so that an unload call sent by mistake would
    // be recorded.
    refused.reset();

    kwin.unregisterService(QStringLiteral("org.kde.KWin"));
    auto missing = makeLoader();
    EXPECT_FALSE(tarnwick::test::run(missing->load()));
    missing.reset();
    // Gives a late unload call the chance to arrive before the check that there was none.
    tarnwick::test::processEvents();
    EXPECT_FALSE(scripting.calls.contains(QStringLiteral("unloadScript tarnwick-desktop-bridge")));
}

} // namespace
