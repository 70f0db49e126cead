#include "WebViewPlugin/Client/RemoteWebEngine.h"

#include "WebViewPlugin/Client/RemoteSurface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>
#include <atomic>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarnwick::webview {

namespace {

constexpr auto helperFileName = "tarnwick-web";
// How long a helper whose channel closed may take to quit before it is killed.
constexpr std::chrono::seconds quitGrace { 5 };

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

HelperLink::HelperLink(QLocalSocket* socket, QProcess* process)
    : m_socket(socket)
    , m_process(process)
{
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &HelperLink::readAvailable);
    connect(m_socket, &QLocalSocket::disconnected, this, &HelperLink::fail);
    connect(m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        if (error != QLocalSocket::SocketTimeoutError)
            fail();
    });
    if (m_process) {
        connect(m_process, &QProcess::finished, this, &HelperLink::fail);
        connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart || error == QProcess::Crashed)
                fail();
        });
    }
}

HelperLink::~HelperLink()
{
    m_lost = true;
    m_socket->disconnect(this);
    m_socket->abort();
    if (!m_process)
        return;
    m_process->disconnect(this);
    if (m_process->state() == QProcess::NotRunning) {
        delete m_process;
        return;
    }
    // The helper quits when its channel closes; the process object waits for it apart from this link.
    QProcess* process = m_process;
    process->setParent(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QTimer::singleShot(quitGrace, process, [process] {
        qWarning("tarnwick: the web helper did not quit when its channel closed; it is killed");
        process->kill();
    });
}

void HelperLink::send(const QCborMap& message)
{
    if (m_lost)
        return;
    const QByteArray framed = channel::frame(message);
    if (framed.isEmpty()) {
        qWarning("tarnwick: a message for the web helper is too large; the helper is let go");
        fail();
        return;
    }
    m_socket->write(framed);
}

qint64 HelperLink::processId() const
{
    return m_process ? m_process->processId() : 0;
}

void HelperLink::readAvailable()
{
    m_reader.append(m_socket->readAll());
    while (!m_lost) {
        std::optional<QCborMap> message = m_reader.next();
        if (!message)
            break;
        Q_EMIT received(*message);
    }
    if (m_reader.failed()) {
        qWarning("tarnwick: the web helper sent a malformed message; it is let go");
        fail();
    }
}

void HelperLink::fail()
{
    if (m_lost)
        return;
    m_lost = true;
    Q_EMIT lost();
}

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
    QStringList paths;
    if (const QString explicitPath = qEnvironmentVariable("TARNWICK_WEB_HELPER"); !explicitPath.isEmpty())
        paths << explicitPath;
    // Nowhere else: a folder fixed at build time may belong to anyone by the time the program runs.
    paths << QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(helperFileName));
    for (const QString& path : std::as_const(paths))
        if (QFileInfo(path).isExecutable())
            return path;
    return {};
}

std::unique_ptr<HelperLink> RemoteWebEngine::launch(const QString& program)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return nullptr;
    const int helperEnd = ends[1];
    auto* process = new QProcess;
    process->setProgram(program);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // Only the helper's end crosses into it, on a fixed descriptor; everything else the program has open
    // is closed on exec.
    process->setChildProcessModifier([helperEnd] {
        if (helperEnd == channel::helperDescriptor)
            ::fcntl(helperEnd, F_SETFD, 0);
        else
            ::dup2(helperEnd, channel::helperDescriptor);
    });
    process->start();
    ::close(helperEnd);
    auto* socket = new QLocalSocket;
    if (!socket->setSocketDescriptor(ends[0])) {
        ::close(ends[0]);
        delete socket;
        process->kill();
        process->waitForFinished();
        delete process;
        return nullptr;
    }
    return std::make_unique<HelperLink>(socket, process);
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
    QCborMap open { { QLatin1String("t"), QStringLiteral("open") }, { QLatin1String("id"), id },
        { QLatin1String("scripts"), options.pageScripts } };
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
    m_link->send({ { QLatin1String("t"), QStringLiteral("close") }, { QLatin1String("id"), id } });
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
