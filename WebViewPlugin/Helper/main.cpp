// tarnwick-web: the web views of Tarnwick, in a process of their own so the web engine's memory leaves
// with the last page. The program starts it with its end of a private channel on descriptor 3.
#include "WebViewPlugin/Helper/WebHelper.h"

#include <QApplication>
#include <QLocalSocket>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    using namespace tarnwick::webview;
    // The engine's own processes get nothing of the channel.
    if (::fcntl(channel::helperDescriptor, F_SETFD, FD_CLOEXEC) != 0) {
        std::fputs("tarnwick-web is started by Tarnwick, not on its own.\n", stderr);
        return 2;
    }
    // The engine's sandbox cannot start for the root user (CI runs as root); users keep it.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Input through XInput 2 reaches a window held by another program with positions as if it were at
    // the screen's corner; the core events carry them relative to the window.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_XI2"))
        qputenv("QT_XCB_NO_XI2", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarnwick-web"));
    QApplication::setQuitOnLastWindowClosed(false);
    auto* socket = new QLocalSocket;
    if (!socket->setSocketDescriptor(channel::helperDescriptor)) {
        std::fputs("tarnwick-web: descriptor 3 is not a channel.\n", stderr);
        return 2;
    }
    WebHelper helper(socket);
    return QApplication::exec();
}
