#include "Platform/Instance/LocalSocketInstanceChannel.h"
#include "TarnwickApp/Composition/AppLaunch.h"
#include "TarnwickApp/Screens/App/ApplicationAttributes.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickInfrastructure/Backend/SupabaseConfig.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// SIGTERM (a logout, the service manager, `kill`) and SIGINT end the program through the event loop,
// so every service is torn down in order and the local store is closed cleanly.
int quitSignalPipe[2] = { -1, -1 };

void onQuitSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitSignalPipe[1], &byte, 1);
}

void quitOnSignals(QCoreApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, quitSignalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(quitSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(quitSignalPipe[0], &byte, 1);
        app.quit();
    });
    struct sigaction action
    {
    };
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// Asks a running instance to bring its window forward.
QUrl activationUrl()
{
    return QUrl(tarnwick::AppLaunch::urlScheme() + QStringLiteral("://open"));
}

// A start in the tray, which draws no text until it makes its first widget.
bool startsInBackground(int argc, char* argv[])
{
    return std::any_of(argv + 1, argv + argc,
        [](const char* argument) { return std::string_view(argument) == "--background"; });
}

} // namespace

int main(int argc, char* argv[])
{
    // The desktop's font configuration (some 10 ms of files to read) loads while the application object is
    // made, rather than when the program's font is registered: fontconfig may be started from any thread,
    // and Qt's font database then finds it loaded. A start in the tray leaves it to its first text.
    std::jthread fontConfiguration;
    if (!startsInBackground(argc, argv))
        fontConfiguration = std::jthread([] { FcInit(); });
    tarnwick::setApplicationAttributes();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarnwick"));
    // The build's own version, which the about section, analytics and --version show.
    QApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    QGuiApplication::setDesktopFileName(tarnwick::appIdentifier());
    // The program lives on in its tray item (and keeps enforcing a session) when its window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's pool serves the raster engine's large fills and the knock panel's frames in bursts; an idle worker
    // holds its stack and its own font caches, so it ends after a few seconds rather than the default 30.
    QThreadPool::globalInstance()->setExpiryTimeout(3000);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tarnwick, a focus application."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption background(QStringLiteral("background"),
        QStringLiteral("Start without a window (used by the keeper and the waker)."));
    const QCommandLineOption config(QStringLiteral("config"),
        QStringLiteral("The configuration file (default: %1 beside the program).")
            .arg(tarnwick::SupabaseConfig::configurationFileName()),
        QStringLiteral("file"));
    parser.addOption(background);
    parser.addOption(config);
    parser.addPositionalArgument(QStringLiteral("url"), QStringLiteral("A tarnwick-mac: address to open."));
    parser.process(app);

    QList<QUrl> urls;
    for (const QString& argument : parser.positionalArguments()) {
        const QUrl url(argument, QUrl::StrictMode);
        if (url.isValid() && url.scheme() == tarnwick::AppLaunch::urlScheme())
            urls << url;
        else
            std::fprintf(stderr, "tarnwick: ignoring an address that is not ours\n");
    }

    // Without a configuration file beside the program it runs local only; a file that is there (or one
    // named on the command line) must be usable. Checked before the instance is claimed, so the error
    // dialog waiting for the user never holds up another start.
    const QString configPath
        = parser.isSet(config) ? parser.value(config) : tarnwick::SupabaseConfig::defaultConfigurationPath();
    const auto read = tarnwick::SupabaseConfig::readStartFile(configPath, parser.isSet(config));
    if (const auto* message = std::get_if<QString>(&read)) {
        std::fprintf(stderr, "tarnwick: %s\n", qPrintable(*message));
        if (!parser.isSet(background)) {
            // The path and the cause are shown as they are, never read as markup. The desktop adds the
            // program's name to the title.
            QMessageBox box(
                QMessageBox::Critical, QStringLiteral("Configuration"), QString(), QMessageBox::Ok);
            box.setTextFormat(Qt::PlainText);
            box.setText(
                QStringLiteral("Tarnwick cannot start: its configuration is unusable.\n\n") + *message);
            box.exec();
        }
        return 1;
    }
    std::optional<tarnwick::SupabaseConfig> backend;
    if (const auto* found = std::get_if<tarnwick::SupabaseConfig>(&read))
        backend = *found;

    tarnwick::platform::LocalSocketInstanceChannel channel(tarnwick::appIdentifier());
    if (!channel.claim()) {
        // Already running: a background start has nothing to add; otherwise the running instance
        // raises its window, with the addresses given here.
        const QList<QUrl> handOver = parser.isSet(background)
            ? QList<QUrl> {}
            : (urls.isEmpty() ? QList<QUrl> { activationUrl() } : urls);
        // When it has no room for this start yet, or is ending (this start then follows it once it has
        // gone), both are tried again for a few seconds.
        switch (channel.handOverOrClaim(handOver)) {
        case tarnwick::platform::InstanceChannel::HandOver::sent:
            return 0;
        case tarnwick::platform::InstanceChannel::HandOver::claimed:
            break;
        case tarnwick::platform::InstanceChannel::HandOver::failed:
            std::fputs(handOver.isEmpty()
                    ? "tarnwick: another instance is running but does not answer\n"
                    : "tarnwick: the running instance did not take the address; nothing "
                      "was handed over\n",
                stderr);
            return 1;
        }
    }
    // From the moment this instance starts ending, a new start waits for it instead of handing over
    // to a program that is going away.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &channel, [&channel] { channel.withdraw(); });

    tarnwick::TarnwickApp::Options options;
    options.assembly = tarnwick::AppAssemblyOptions::standard(std::move(backend));
    options.background = parser.isSet(background);
    tarnwick::TarnwickApp application(std::move(options));
    QObject::connect(&channel, &tarnwick::platform::InstanceChannel::urlReceived, &application,
        &tarnwick::TarnwickApp::handleUrl);
    for (const QUrl& url : urls)
        application.handleUrl(url);

    quitOnSignals(app);
    return app.exec();
}
