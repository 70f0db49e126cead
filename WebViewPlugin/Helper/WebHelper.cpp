#include "WebViewPlugin/Helper/WebHelper.h"

#include "WebViewPlugin/Engine/EngineSession.h"
#include "WebViewPlugin/Engine/EngineSurface.h"

#include <QApplication>
#include <QCborValue>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLocalSocket>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace tarnwick::webview {

namespace {

// The program answers a navigation from its event loop; one that is this late is refused.
constexpr int navigationAnswerMilliseconds = 3000;

// Where a window's corner is on the screen, asked of the X server.
QPoint screenOrigin(WId window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_translate_coordinates_cookie_t cookie
        = xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window), screen->root, 0, 0);
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(connection, cookie, nullptr);
    if (!reply)
        return {};
    const QPoint origin(reply->dst_x, reply->dst_y);
    std::free(reply);
    return origin;
}

// A window held in another program's window is given the keyboard by nobody else: it takes it itself.
void takeKeyboard(QWidget* view)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(view->winId()),
        XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
}

} // namespace

WebHelper::WebHelper(QLocalSocket* socket)
    : m_socket(socket)
{
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &WebHelper::readAvailable);
    connect(m_socket, &QLocalSocket::disconnected, this, &WebHelper::end);
    connect(m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        // A wait that timed out is not the channel's end.
        if (error != QLocalSocket::SocketTimeoutError)
            end();
    });
    QTimer::singleShot(0, this, &WebHelper::readAvailable);
    // A click into a held view gives it the keyboard, and Tab hands it back; both reach the view's inner
    // widgets first.
    qApp->installEventFilter(this);
}

WebHelper::~WebHelper()
{
    for (const auto& [id, surface] : m_surfaces)
        delete surface;
}

void WebHelper::readAvailable()
{
    // While a navigation waits for its answer, the wait reads the channel itself.
    if (m_asking)
        return;
    m_reader.append(m_socket->readAll());
    while (std::optional<QCborMap> next = m_reader.next())
        m_queued.push_back(std::move(*next));
    if (m_reader.failed()) {
        qWarning("tarnwick-web: malformed message from the program; ending");
        end();
        return;
    }
    drain();
}

void WebHelper::drain()
{
    // A navigation asked about while a message is handled reads further messages; they wait their turn.
    if (m_draining)
        return;
    m_draining = true;
    while (!m_queued.empty() && !m_ended) {
        const QCborMap next = std::move(m_queued.front());
        m_queued.pop_front();
        handle(next);
    }
    m_draining = false;
}

void WebHelper::handle(const QCborMap& message)
{
    const QString type = channel::typeOf(message);
    const auto id = static_cast<quint32>(channel::idOf(message));
    if (type == QLatin1String("open")) {
        open(id, message);
        return;
    }
    const auto found = m_surfaces.find(id);
    if (found == m_surfaces.end())
        return;
    EngineSurface* surface = found->second;
    if (type == QLatin1String("close")) {
        close(id);
    } else if (type == QLatin1String("size")) {
        const QSize size(message.value(QLatin1String("width")).toInteger(),
            message.value(QLatin1String("height")).toInteger());
        if (!size.isEmpty() && !m_alone.contains(id))
            surface->resize(size);
    } else if (type == QLatin1String("html")) {
        surface->loadHtml(message.value(QLatin1String("html")).toString(),
            QUrl(message.value(QLatin1String("base")).toString()));
    } else if (type == QLatin1String("url")) {
        surface->loadUrl(QUrl(message.value(QLatin1String("url")).toString()),
            static_cast<int>(message.value(QLatin1String("timeout")).toInteger()));
    } else if (type == QLatin1String("place")) {
        const QPoint place(
            message.value(QLatin1String("x")).toInteger(), message.value(QLatin1String("y")).toInteger());
        if (m_hosts.contains(id)) {
            m_places[id] = place;
            if (surface->windowHandle())
                surface->windowHandle()->setPosition(place);
        }
    } else if (type == QLatin1String("focus")) {
        if (m_hosts.contains(id))
            takeKeyboard(surface);
    } else if (type == QLatin1String("stop")) {
        surface->stop();
    } else if (type == QLatin1String("eval")) {
        const QCborValue request = message.value(QLatin1String("req"));
        surface->evaluate(
            message.value(QLatin1String("script")).toString(), [this, id, request](const QVariant& result) {
                QCborMap answer = channel::message("result", id);
                answer.insert(QLatin1String("req"), request);
                QCborValue value = QCborValue::fromVariant(result);
                answer.insert(QLatin1String("value"), value);
                // A result too large for the channel answers nothing, as a failed script does.
                if (channel::frame(answer).isEmpty())
                    answer.remove(QLatin1String("value"));
                send(answer);
            });
    }
}

void WebHelper::send(const QCborMap& message)
{
    if (!m_ended)
        m_socket->write(channel::frame(message));
}

void WebHelper::open(quint32 id, const QCborMap& message)
{
    if (m_surfaces.contains(id))
        return;
    SurfaceOptions options { .pageScripts = message.value(QLatin1String("scripts")).toBool(),
        .session = nullptr };
    if (message.contains(QLatin1String("session"))) {
        const qint64 sessionId = message.value(QLatin1String("session")).toInteger();
        std::shared_ptr<EngineSession> session = m_sessions.value(sessionId).lock();
        if (!session) {
            const std::optional<WebCookie> cookie
                = channel::cookieFromMap(message.value(QLatin1String("cookie")).toMap());
            if (!cookie) {
                end();
                return;
            }
            session = std::make_shared<EngineSession>(*cookie);
            m_sessions.insert(sessionId, session);
        }
        options.session = session;
    }
    auto* surface = new EngineSurface(nullptr, options);
    surface->setWindowFlag(Qt::FramelessWindowHint);
    surface->setAttribute(Qt::WA_DeleteOnClose, false);
    m_surfaces.emplace(id, surface);
    surface->setHandlers({
        .loadStarted = [this, id] { send(channel::message("started", id)); },
        .loadFinished =
            [this, id](bool ok) {
                QCborMap finished = channel::message("finished", id);
                finished.insert(QLatin1String("ok"), ok);
                send(finished);
            },
        .decideNavigation =
            [this, id](const NavigationRequest& request) {
                // Only the program loads a page "typed" (the helper has no address bar, and a page cannot
                // make one): it asked for it, so it is not asked again while its window may be waiting on
                // this process.
                if (request.kind == NavigationKind::typed)
                    return NavigationDecision { .allow = true, .openInBrowser = {} };
                return NavigationDecision { .allow = ask(id, request), .openInBrowser = {} };
            },
        .newWindowRequested =
            [this, id](const QUrl& url) {
                QCborMap request = channel::message("newWindow", id);
                request.insert(QLatin1String("url"), url.toString());
                send(request);
            },
        .widthChanged = [this, id] { send(channel::message("width", id)); },
    });
    surface->setWheelSink([this, id](const QPoint& position, const QWheelEvent& wheel) {
        QCborMap turned = channel::message("wheel", id);
        turned.insert(QLatin1String("x"), position.x());
        turned.insert(QLatin1String("y"), position.y());
        turned.insert(QLatin1String("ax"), wheel.angleDelta().x());
        turned.insert(QLatin1String("ay"), wheel.angleDelta().y());
        turned.insert(QLatin1String("px"), wheel.pixelDelta().x());
        turned.insert(QLatin1String("py"), wheel.pixelDelta().y());
        turned.insert(QLatin1String("mods"), static_cast<qint64>(wheel.modifiers().toInt()));
        turned.insert(QLatin1String("phase"), static_cast<qint64>(wheel.phase()));
        turned.insert(QLatin1String("inverted"), wheel.inverted());
        send(turned);
    });
    QSize size(message.value(QLatin1String("width")).toInteger(),
        message.value(QLatin1String("height")).toInteger());
    const auto parent = static_cast<WId>(message.value(QLatin1String("parent")).toInteger());
    QWindow* host = parent ? QWindow::fromWinId(parent) : nullptr;
    if (host) {
        // Inside the program's window, and never a window the window manager would take.
        surface->setWindowFlag(Qt::X11BypassWindowManagerHint);
        surface->winId();
        surface->windowHandle()->setParent(host);
        m_hosts.emplace(id, host);
        surface->setScreenOrigin([surface] { return screenOrigin(surface->winId()); });
        // The engine's first page makes Qt make the window again (for OpenGL); the new one goes back in.
        surface->installEventFilter(this);
    } else {
        // The program cannot hold the window (a Wayland desktop): it opens as a window of its own,
        // scrolled by its own wheel, within the screen.
        m_alone.insert(id);
        surface->setWindowFlag(Qt::FramelessWindowHint, false);
        surface->setWindowTitle(QStringLiteral("Tarnwick"));
        surface->setWheelSink({});
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableSize() * 0.9);
    }
    if (!size.isEmpty())
        surface->resize(size);
    surface->show();
    if (host)
        reportWindow(id, surface);
}

void WebHelper::reportWindow(quint32 id, EngineSurface* surface)
{
    QCborMap window = channel::message("window", id);
    window.insert(QLatin1String("window"), static_cast<qint64>(surface->winId()));
    send(window);
}

bool WebHelper::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        && watched->isWidgetType()) {
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        for (const auto& [id, surface] : m_surfaces) {
            if (surface != window || !m_hosts.contains(id))
                continue;
            if (event->type() == QEvent::MouseButtonPress) {
                takeKeyboard(surface);
                break;
            }
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
                break;
            QCborMap tab = channel::message("tab", id);
            tab.insert(QLatin1String("back"),
                key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier));
            send(tab);
            return true;
        }
    }
    if (event->type() == QEvent::WinIdChange) {
        for (const auto& [id, surface] : m_surfaces) {
            const auto host = m_hosts.find(id);
            if (surface == watched && host != m_hosts.end() && surface->windowHandle()
                && surface->windowHandle()->parent() != host->second) {
                surface->windowHandle()->setParent(host->second);
                surface->windowHandle()->setPosition(m_places[id]);
                reportWindow(id, surface);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void WebHelper::close(quint32 id)
{
    const auto found = m_surfaces.find(id);
    if (found == m_surfaces.end())
        return;
    EngineSurface* surface = found->second;
    m_surfaces.erase(found);
    m_alone.remove(id);
    m_places.erase(id);
    surface->hide();
    surface->deleteLater();
    if (const auto host = m_hosts.find(id); host != m_hosts.end()) {
        host->second->deleteLater();
        m_hosts.erase(host);
    }
    // The last view gone, nothing of the engine is needed until the program starts a helper again.
    if (m_surfaces.empty())
        end();
}

bool WebHelper::ask(quint32 id, const NavigationRequest& request)
{
    const qint64 number = m_nextRequest++;
    QCborMap question = channel::message("navigate", id);
    question.insert(QLatin1String("req"), number);
    question.insert(QLatin1String("url"), request.url.toString());
    question.insert(QLatin1String("kind"), channel::kindName(request.kind));
    question.insert(QLatin1String("main"), request.mainFrame);
    send(question);
    m_socket->flush();
    const QDeadlineTimer deadline(navigationAnswerMilliseconds);
    const QScopedValueRollback asking(m_asking, true);
    while (!m_ended) {
        while (std::optional<QCborMap> next = m_reader.next()) {
            if (channel::typeOf(*next) == QLatin1String("decision")
                && next->value(QLatin1String("req")).toInteger() == number)
                return next->value(QLatin1String("allow")).toBool();
            m_queued.push_back(std::move(*next));
        }
        if (m_reader.failed() || deadline.hasExpired())
            break;
        if (!m_socket->waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
        m_reader.append(m_socket->readAll());
    }
    if (m_reader.failed())
        end();
    // Handled once the engine's call has returned.
    if (!m_queued.empty())
        QTimer::singleShot(0, this, &WebHelper::drain);
    return false;
}

void WebHelper::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_socket->abort();
    // Straight out of the loop: quit() first asks the windows to close, and with a view held in the
    // program's window that did not end the loop; the helper stayed until the program killed it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

} // namespace tarnwick::webview
