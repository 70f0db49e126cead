// The whole bridge with Debian's Firefox ESR, headless: the extension is installed as a temporary
// add-on through the browser's remote protocol (Marionette) and the host manifest sits in the test's
// home folder. Skipped when firefox-esr is not installed.
#include "BrowserBridge/tests/EndToEnd/BridgeEndToEnd.h"
#include "Platform/Browser/BridgeBrowserScripting.h"
#include "Platform/Browser/BrowserBridgeServer.h"
#include "Platform/Browser/HostManifestInstaller.h"
#include "Platform/Workspace/X11Workspace.h"
#include "Platform/testing/XvfbDesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <unistd.h>

using namespace tarnwick;
using namespace tarnwick::platform;

namespace {

// Just enough of Marionette to install an add-on: each message is "<length>:<JSON>", commands are
// [0, id, name, parameters] and answers [1, id, error, result].
class MarionetteClient
{
public:
    // The greeting has to be taken off the stream here, or the first command would read it as its
    // answer. On failure `error` holds the reason.
    bool open(quint16 port, QString* error)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        if (!m_socket.waitForConnected(5000)) {
            *error = QStringLiteral("cannot connect: ") + m_socket.errorString();
            return false;
        }
        // The browser greets first.
        return read(error).has_value();
    }

    // The command's result, or nothing with the reason in `error`.
    std::optional<QJsonValue> command(const QString& name, const QJsonObject& parameters, QString* error)
    {
        // Commands run one at a time, and the id ties each answer to its command.
        const int id = ++m_lastId;
        const QByteArray body
            = QJsonDocument(QJsonArray { 0, id, name, parameters }).toJson(QJsonDocument::Compact);
        // The length counts UTF-8 bytes, not characters: the first session command goes out as
        // `31:[0,1,"WebDriver:NewSession",{}]`. The write is only queued; the wait inside read()
        // sends it.
        m_socket.write(QByteArray::number(body.size()) + ':' + body);
        const auto answer = read(error);
        if (!answer)
            return std::nullopt;
        const QJsonArray fields = answer->array();
        // Text that was not valid JSON ends up here too, as an empty array without the four
        // fields.
        if (fields.size() != 4 || fields.at(0).toInt() != 1 || fields.at(1).toInt() != id) {
            *error = QStringLiteral("unexpected answer: ") + QString::fromUtf8(answer->toJson());
            return std::nullopt;
        }
        // A filled third field means that the command failed, whatever the fourth one holds.
        if (!fields.at(2).isNull()) {
            *error = QString::fromUtf8(QJsonDocument(fields.at(2).toObject()).toJson());
            return std::nullopt;
        }
        // A JSON null is still a success, as the optional has a value; only an empty optional
        // means failure.
        return fields.at(3);
    }

private:
    // Keeps the event loop turning while it waits: the page server lives on this thread too, and the
    // browser may wait on a page before it answers.
    std::optional<QJsonDocument> read(QString* error)
    {
        std::optional<QJsonDocument> document;
        const bool answered = test::waitForBrowser([&] {
            m_buffer.append(m_socket.readAll());
            const qsizetype colon = m_buffer.indexOf(':');
            // -1 means that the colon has not arrived yet. A length must have at least one digit,
            // so a colon at 0 is not accepted either.
            if (colon <= 0)
                return false;
            const qsizetype length = m_buffer.left(colon).toLongLong();
            // For `31:` the colon is at 2, so 2 + 1 + 31 = 34 bytes must be there before the body
            // is parsed; until then nothing is removed.
            if (m_buffer.size() < colon + 1 + length)
                return false;
            document = QJsonDocument::fromJson(m_buffer.mid(colon + 1, length));
            m_buffer.remove(0, colon + 1 + length);
            return true;
        });
        if (!answered)
            *error = QStringLiteral("no answer from the browser");
        return document;
    }

    QTcpSocket m_socket;
    // Keeps what came after the last complete message, so the next read() starts exactly at a
    // length.
    QByteArray m_buffer;
    int m_lastId = 0;
};

// launch() fills the members in, and they outlive it so that the test body can go on using the
// browser, the worker and the remote protocol.
class FirefoxEndToEndTest : public test::TempDirTest
{
protected:
    // When this skips, the test body does not run but TearDown() does, with no browser and no
    // desktop to stop.
    void SetUp() override
    {
        firefox = QStandardPaths::findExecutable(QStringLiteral("firefox-esr"));
        if (firefox.isEmpty())
            GTEST_SKIP() << "firefox-esr is not installed; the end-to-end bridge test needs Debian's "
                            "firefox-esr package (scripts/install-deps installs it)";
    }
    void TearDown() override
    {
        // The minus sign addresses the process group that setsid() created. The state check
        // matters because a browser that is not running has id 0, and kill(0) would signal the
        // test's own group.
        if (browser.state() != QProcess::NotRunning) {
            ::kill(-pid_t(browser.processId()), SIGKILL);
            browser.waitForFinished(5000);
        }
        // Only after the browser is gone, since it is a client of that display. Without a desktop
        // this does nothing.
        desktop.reset();
    }

    // The profile's preferences: Marionette on a port of its choosing (written to the profile), and no
    // first-run pages, network chores or pop-up blocking in the way.
    void writeProfile(const QString& profile)
    {
        // Firefox reads `user.js` at startup, so it must be complete before the launch; the file
        // is closed when this method returns.
        QFile prefs(profile + QStringLiteral("/user.js"));
        ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
        // Port 0 lets the system pick a free one, so parallel runs do not collide. Pop-up blocking
        // is off because the first page opens the second from a script.
        prefs.write("user_pref(\"marionette.port\", 0);\n"
                    "user_pref(\"dom.disable_open_during_load\", false);\n"
                    "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
                    "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n"
                    "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
                    "user_pref(\"app.normandy.enabled\", false);\n"
                    "user_pref(\"messaging-system.rsexperimentloader.enabled\", false);\n"
                    "user_pref(\"network.captive-portal-service.enabled\", false);\n");
    }

    // Starts Firefox at `page` (headless without a display), installs the extension through
    // Marionette and waits until it is connected through the host.
    void launch(const QString& page, const QString& display = {})
    {
        // A failed ASSERT leaves only this method, not the test that called it, so callers must
        // check HasFatalFailure() before they use the members set here.
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("bin"))));
        const QString host = path(QStringLiteral("bin/tarnwick-browser-bridge"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNWICK_BRIDGE_HOST), host));
        ASSERT_TRUE(
            QFile::link(QCoreApplication::applicationFilePath(), path(QStringLiteral("bin/tarnwick"))));

        const QString home = path(QStringLiteral("home"));
        const QString profile = path(QStringLiteral("profile"));
        const QString runtime = path(QStringLiteral("run"));
        // `.mozilla` exists before the installer runs, while the `config` folder is only named and
        // not created here.
        for (const QString& folder : QStringList { home + QStringLiteral("/.mozilla"), profile, runtime })
            ASSERT_TRUE(QDir().mkpath(folder));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeProfile(profile);
        const auto installed = HostManifestInstaller { host, path(QStringLiteral("config")), home }.install();
        ASSERT_FALSE(installed.written.isEmpty());

        // Listening before the browser starts means that the host has a socket to connect to as
        // soon as the extension launches it.
        server = std::make_unique<BrowserBridgeServer>(
            BrowserBridgeServer::Options {
                runtime + QStringLiteral("/tarnwick/browser-bridge"), host, 5000, 0 },
            clock, timers);
        ASSERT_TRUE(server->listen());
        scripting = std::make_shared<BridgeBrowserScripting>(server.get());
        worker = std::make_unique<BrowserScriptWorker>(*scripting, QStringLiteral("tabs"));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The browser passes these on to the host it starts. HOME leads Firefox to the manifest
        // and XDG_RUNTIME_DIR leads the host to the server's socket.
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // With a display, DISPLAY replaces any inherited value, so the windows open on the test's
        // desktop and not on the user's.
        if (display.isEmpty())
            environment.insert(QStringLiteral("MOZ_HEADLESS"), QStringLiteral("1"));
        else
            environment.insert(QStringLiteral("DISPLAY"), display);
        const QString scratch = path(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkpath(scratch));
        environment.insert(QStringLiteral("TMPDIR"), scratch);
        browser.setProcessEnvironment(environment);
        browser.setStandardOutputFile(QProcess::nullDevice());
        browser.setStandardErrorFile(QProcess::nullDevice());
        // Its own process group, so the browser's content processes and the host end with it.
        browser.setChildProcessModifier([] { ::setsid(); });
        // `--no-remote` keeps this a separate instance, so the page is not handed to a Firefox
        // that is already running.
        QStringList arguments { QStringLiteral("--no-remote"), QStringLiteral("--marionette"),
            QStringLiteral("--profile"), profile, page };
        if (display.isEmpty())
            arguments.prepend(QStringLiteral("--headless"));
        browser.start(firefox, arguments);
        ASSERT_TRUE(browser.waitForStarted(5000));

        // Release builds load only signed add-ons, except temporary ones installed through Marionette.
        const QString portFile = profile + QStringLiteral("/MarionetteActivePort");
        quint16 port = 0;
        // A missing file and an empty one both give 0, so the wait goes on until Firefox has
        // written a port number.
        ASSERT_TRUE(test::waitForBrowser([&] {
            QFile file(portFile);
            port = file.open(QIODevice::ReadOnly) ? quint16(file.readAll().trimmed().toUInt()) : 0;
            return port != 0;
        })) << "Firefox never opened its remote protocol";
        QString error;
        ASSERT_TRUE(marionette.open(port, &error)) << error.toStdString();
        // Marionette takes the other commands only within a session, so this one comes first.
        ASSERT_TRUE(marionette.command(QStringLiteral("WebDriver:NewSession"), {}, &error))
            << error.toStdString();
        const auto addon = marionette.command(QStringLiteral("Addon:Install"),
            { { QStringLiteral("path"), QStringLiteral(TARNWICK_BRIDGE_EXTENSION) },
                { QStringLiteral("temporary"), true } },
            &error);
        ASSERT_TRUE(addon) << error.toStdString();
        // The result carries the id of the installed add-on. It has to be the one the host knows,
        // because Firefox passes that id to the host as an argument.
        EXPECT_EQ(addon->toObject().value(QLatin1String("value")).toString(),
            QLatin1String(bridge::firefoxExtensionId));

        // Installing does not mean connected: the extension still has to start the host, and the
        // host has to reach the server.
        ASSERT_TRUE(test::waitForBrowser([&] { return server->isConnected(QStringLiteral("firefox-esr")); }))
            << "Firefox's extension never connected through the host";
    }

    QString firefox;
    QProcess browser;
    // Set only by the test that needs real windows; null when Firefox runs headless.
    std::unique_ptr<XvfbDesktop> desktop;
    // From here to `worker` each member uses ones declared above it. Members are destroyed in
    // reverse, so the worker goes first and the clock last; keep this order.
    SystemClock clock;
    QtTimerFactory timers;
    std::unique_ptr<BrowserBridgeServer> server;
    std::shared_ptr<BridgeBrowserScripting> scripting;
    std::unique_ptr<BrowserScriptWorker> worker;
    MarionetteClient marionette;
    test::BridgePageServer pages;
};

TEST_F(FirefoxEndToEndTest, TheProgramListsFirefoxsTabsAndClosesABlockedOne)
{
    // Without a listening server the port in the address would be 0.
    ASSERT_TRUE(pages.server.isListening());
    launch(pages.url("/"));
    // launch() may have stopped halfway and left `worker` null.
    if (HasFatalFailure())
        return;
    test::checkTabsThroughTheBridge(*worker, QStringLiteral("firefox-esr"), pages);
}

// A private window the extension may not enter is invisible to it, but the desktop shows it: that is
// what lets a session block the browser whole while the window is open.
TEST_F(FirefoxEndToEndTest, APrivateWindowIsSeenOnTheDesktopButNotByTheExtension)
{
    // Headless Firefox puts no windows on a display, so this test needs an X server of its own.
    desktop = std::make_unique<XvfbDesktop>(path(QStringLiteral("desktop-home")));
    // A machine without the virtual display skips the test, while one that has it but cannot start
    // it fails.
    switch (desktop->start()) {
    case XvfbDesktop::Availability::ready:
        break;
    case XvfbDesktop::Availability::unavailable:
        GTEST_SKIP() << qPrintable(desktop->message());
    case XvfbDesktop::Availability::failed:
        FAIL() << qPrintable(desktop->message());
    }
    // Starts on an empty page, so the only tab with the `/blocked` address is the one opened in
    // the private window later.
    launch(QStringLiteral("about:blank"), desktop->displayName());
    if (HasFatalFailure())
        return;
    const auto workspace
        = X11Workspace::open({ desktop->displayName(), {}, QStringLiteral("app.tarnwick.desktop"), 2000 });
    ASSERT_TRUE(workspace);
    // Has three outcomes: no value while the desktop does not show the browser's process,
    // otherwise whether it has a private window.
    const auto firefoxHasPrivateWindow = [&] {
        for (const RunningApplication& app : workspace->runningApplications()) {
            if (app.processId == browser.processId())
                return std::optional(app.hasPrivateWindow);
        }
        return std::optional<bool>();
    };
    // An empty optional equals neither false nor true, so this waits until the ordinary window is
    // really seen. It also proves that the later change to true comes from the private window.
    ASSERT_TRUE(test::waitForBrowser([&] { return firefoxHasPrivateWindow() == false; }));

    QString error;
    const auto opened = marionette.command(QStringLiteral("WebDriver:NewWindow"),
        { { QStringLiteral("type"), QStringLiteral("window") }, { QStringLiteral("private"), true } },
        &error);
    ASSERT_TRUE(opened) << error.toStdString();
    // A new window does not become the current one by itself; without the switch the page would
    // load in the ordinary window, where the extension may see it.
    ASSERT_TRUE(marionette.command(QStringLiteral("WebDriver:SwitchToWindow"),
        { { QStringLiteral("handle"), opened->toObject().value(QLatin1String("handle")) } }, &error))
        << error.toStdString();
    // Gives the private tab an address that the check on the listed tabs can recognise.
    ASSERT_TRUE(marionette.command(
        QStringLiteral("WebDriver:Navigate"), { { QStringLiteral("url"), pages.url("/blocked") } }, &error))
        << error.toStdString();

    // Not fatal, so the extension's side is still checked when the desktop's side fails.
    EXPECT_TRUE(test::waitForBrowser([&] { return firefoxHasPrivateWindow() == true; }))
        << "the private window was not recognised on the desktop";
    const auto listed = test::run(worker->listTabs(QStringLiteral("firefox-esr")));
    // An unanswered request would leave the list empty, and the loop below would then pass without
    // having checked anything.
    ASSERT_TRUE(listed.isAnswered()) << listed.detail.toStdString();
    for (const BrowserTab& tab : listed.value)
        EXPECT_FALSE(tab.url.startsWith(pages.url("/blocked")))
            << "the extension saw into the private window";
    // The missing tab alone does not tell the program that something is hidden; this answer does,
    // as the extension itself reports that it has no access.
    const auto access = test::run(worker->incognitoAccess(QStringLiteral("firefox-esr")));
    ASSERT_TRUE(access.isAnswered()) << access.detail.toStdString();
    EXPECT_FALSE(access.value);
}

} // namespace
