// The browser bridge's native-messaging host. A browser starts it for the Tarnwick extension, with
// the extension's origin (Chromium family) or the manifest path and the extension's id (Firefox) as
// arguments, and talks to it on standard input and output.
#include "BrowserBridge/BridgeHost.h"
#include "Platform/Browser/Browsers.h"
#include "Platform/Browser/PeerCredentials.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

using namespace tarnwick;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    namespace bridge = platform::bridge;

    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString chromiumOrigin
        = QStringLiteral("chrome-extension://%1/").arg(QLatin1String(bridge::chromiumExtensionId));
    if (!args.contains(chromiumOrigin) && !args.contains(QLatin1String(bridge::firefoxExtensionId))) {
        std::fputs(
            "tarnwick-browser-bridge: started for an extension other than Tarnwick's; exiting\n", stderr);
        return 2;
    }

    const QString browserExecutable = platform::processExecutable(::getppid());
    const auto* browser = platform::browserForExecutable(browserExecutable);

    bridgehost::BridgeHost::Options options;
    options.socketPath = bridge::socketPath();
    // The running program is the one installed beside this host.
    options.trustedProgram = QCoreApplication::applicationDirPath() + QLatin1Char('/')
        + QLatin1String(bridge::programExecutableName);
    options.hello = { bridge::protocolVersion, browser ? browser->id : QString(), browserExecutable };

    bridgehost::BridgeHost host(options, STDIN_FILENO, STDOUT_FILENO);
    QObject::connect(
        &host, &bridgehost::BridgeHost::finished, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    host.start();
    return app.exec();
}
