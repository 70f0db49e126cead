#pragma once

#include "WebViewPlugin/WebChannel.h"
#include "WebViewPlugin/WebSurface.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QLocalSocket;
class QProcess;

namespace tarnwick::webview {

class RemoteSurface;

// One running web helper: the program's end of its channel and, for the real program, its process.
class HelperLink final : public QObject
{
    Q_OBJECT
public:
    // Takes `socket`; `process` may be null (a stand-in helper in tests).
    HelperLink(QLocalSocket* socket, QProcess* process);
    // Closes the channel, which makes the helper quit; a helper that does not within a few seconds is
    // killed.
    ~HelperLink() override;

    void send(const QCborMap& message);
    qint64 processId() const;

Q_SIGNALS:
    void received(const QCborMap& message);
    // The helper exited, crashed or spoke out of turn; no message follows.
    void lost();

private:
    void readAvailable();
    void fail();

    QLocalSocket* m_socket;
    QPointer<QProcess> m_process;
    channel::FrameReader m_reader;
    bool m_lost = false;
};

// The program's web views, each shown by the helper program tarnwick-web inside a window of the
// program. The helper starts with the first view and is let go with the last, so the web engine's memory
// leaves with the page.
class RemoteWebEngine final : public QObject, public WebViewEngine
{
    Q_OBJECT
public:
    // A new helper and its link, or null when it could not be started.
    using Launcher = std::function<std::unique_ptr<HelperLink>()>;

    explicit RemoteWebEngine(Launcher launcher, QObject* parent = nullptr);
    ~RemoteWebEngine() override;

    // The program's engine over the installed helper; null when the helper program is not there.
    static RemoteWebEngine* shared();
    // The helper program: the file TARNWICK_WEB_HELPER names (the tests name the build tree's), else the one
    // beside the program; empty when neither is there.
    static QString helperProgram();
    // Starts `program` with its end of a new channel on the helper's descriptor.
    static std::unique_ptr<HelperLink> launch(const QString& program);

    WebSurface* makeSurface(QWidget* parent, const SurfaceOptions& options) override;
    std::shared_ptr<WebSession> makeSession(const WebCookie& cookie) override;

    // The running helper's link, if one runs.
    HelperLink* link() const { return m_link.get(); }

private:
    friend class RemoteSurface;
    void send(const QCborMap& message);
    void surfaceGone(quint32 id);
    void dispatch(const QCborMap& message);
    void linkLost();

    Launcher m_launcher;
    std::unique_ptr<HelperLink> m_link;
    QHash<quint32, RemoteSurface*> m_surfaces;
    quint32 m_nextSurface = 1;
};

} // namespace tarnwick::webview
