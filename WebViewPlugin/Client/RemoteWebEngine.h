#pragma once

#include "WebViewPlugin/WebChannel.h"
#include "WebViewPlugin/WebSurface.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace tarnwick::webview {

class RemoteSurface;

using helper::HelperLink;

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
