#include "WebViewPlugin/Client/RemoteWebEngine.h"

#include "WebViewPlugin/Client/RemoteSurface.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>

namespace tarnwick::webview {

namespace {

constexpr auto helperFileName = "tarnwick-web";

// A session is only its cookie here: the helper makes the engine's session from it when a view of it
// opens, and drops it with the session's last view.
class RemoteSession final : public WebSession
{
public:
    explicit RemoteSession(WebCookie cookie)
        : id(nextId())
        , cookie(std::move(cookie))
    { }

    const quint64 id;
    const WebCookie cookie;

private:
    static quint64 nextId()
    {
        static std::atomic<quint64> next { 1 };
        return next++;
    }
};

} // namespace

RemoteWebEngine::RemoteWebEngine(Launcher launcher, QObject* parent)
    : QObject(parent)
    , m_launcher(std::move(launcher))
{ }

RemoteWebEngine::~RemoteWebEngine()
{
    // Views outliving the engine (at exit) only lose their helper.
    for (RemoteSurface* surface : std::as_const(m_surfaces))
        surface->m_engine = nullptr;
}

RemoteWebEngine* RemoteWebEngine::shared()
{
    static QPointer<RemoteWebEngine> engine;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QString program = helperProgram();
        if (!program.isEmpty())
            engine = new RemoteWebEngine([program] { return launch(program); }, QCoreApplication::instance());
    }
    return engine;
}

QString RemoteWebEngine::helperProgram()
{
    return helper::findHelper(QString::fromLatin1(helperFileName), "TARNWICK_WEB_HELPER");
}

std::unique_ptr<HelperLink> RemoteWebEngine::launch(const QString& program)
{
    return helper::launchHelper(program, QStringLiteral("web helper"));
}

WebSurface* RemoteWebEngine::makeSurface(QWidget* parent, const SurfaceOptions& options)
{
    const quint32 id = m_nextSurface++;
    auto* surface = new RemoteSurface(*this, id, parent);
    m_surfaces.insert(id, surface);
    if (!m_link) {
        m_link = m_launcher ? m_launcher() : nullptr;
        if (!m_link) {
            // Reported on the next turn of the loop, once the screen has set its handlers.
            QTimer::singleShot(0, surface, [surface] { surface->helperLost(); });
            return surface;
        }
        connect(m_link.get(), &HelperLink::received, this, &RemoteWebEngine::dispatch);
        connect(m_link.get(), &HelperLink::lost, this, &RemoteWebEngine::linkLost);
    }
    QCborMap open = channel::message("open", id);
    open.insert(QLatin1String("scripts"), options.pageScripts);
    if (const quint64 host = surface->hostWindow())
        open.insert(QLatin1String("parent"), static_cast<qint64>(host));
    open.insert(QLatin1String("width"), surface->width());
    open.insert(QLatin1String("height"), surface->height());
    if (const auto* session = dynamic_cast<const RemoteSession*>(options.session.get())) {
        open.insert(QLatin1String("session"), static_cast<qint64>(session->id));
        open.insert(QLatin1String("cookie"), channel::cookieToMap(session->cookie));
    }
    m_link->send(open);
    return surface;
}

std::shared_ptr<WebSession> RemoteWebEngine::makeSession(const WebCookie& cookie)
{
    return std::make_shared<RemoteSession>(cookie);
}

void RemoteWebEngine::send(const QCborMap& message)
{
    if (m_link)
        m_link->send(message);
}

void RemoteWebEngine::surfaceGone(quint32 id)
{
    m_surfaces.remove(id);
    if (!m_link)
        return;
    if (m_surfaces.isEmpty()) {
        // No view is shown: the helper goes, and the engine's memory with it.
        m_link.reset();
        return;
    }
    m_link->send(channel::message("close", id));
}

void RemoteWebEngine::dispatch(const QCborMap& message)
{
    if (RemoteSurface* surface
        = m_surfaces.value(static_cast<quint32>(message.value(QLatin1String("id")).toInteger())))
        surface->receive(message);
}

void RemoteWebEngine::linkLost()
{
    // Dropped from the loop: the link may be in the middle of emitting.
    if (m_link)
        m_link.release()->deleteLater();
    const QList<RemoteSurface*> surfaces = m_surfaces.values();
    for (RemoteSurface* surface : surfaces)
        surface->helperLost();
}

} // namespace tarnwick::webview
