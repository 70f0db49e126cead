/*
 * Stands in for a web page that a helper process draws: calls on the widget become CBOR messages
 * sent through the engine, and the helper's replies come back through receive(), which runs the
 * handlers or the waiting script callbacks. On X11 a native clip window holds the helper's window,
 * and an event filter on the view and its ancestors has updateClip() refit it as they move,
 * resize, show or hide. Once helperLost() has run, loads are ignored and scripts are answered at
 * once with an empty value.
 */
#include "WebViewPlugin/Client/RemoteSurface.h"

#include "WebViewPlugin/Client/RemoteWebEngine.h"

#include <QAbstractScrollArea>
#include <QCborValue>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWheelEvent>

namespace tarnwick::webview {

RemoteSurface::RemoteSurface(RemoteWebEngine& engine, quint32 id, QWidget* parent)
    : QWidget(parent)
    , m_engine(&engine)
    , m_id(id)
{
    // On X11 the helper's window becomes a child of a native clip window of the program's.
    if (QGuiApplication::platformName() == u"xcb") {
        m_clip = new QWidget(clipParent());
        m_clip->setObjectName(QStringLiteral("webViewClip"));
        m_clip->setAttribute(Qt::WA_NativeWindow);
        // Without this attribute a native child makes Qt turn its ancestors into native windows
        // too.
        m_clip->setAttribute(Qt::WA_DontCreateNativeAncestors);
        m_clip->hide();
        // The keyboard reaches the page through this view: tabbing onto it hands it to the helper.
        setFocusPolicy(Qt::TabFocus);
        // The view filters its own events as well, so its own moves, resizes, showing and hiding
        // refit the clip. This filter is not in m_watched, so watchAncestors() never removes it.
        installEventFilter(this);
        watchAncestors();
    }
}

RemoteSurface::~RemoteSurface()
{
    // The engine clears this pointer if it is destroyed first. Otherwise it must forget the id
    // here, or it would dispatch later messages to a dead view.
    if (m_engine)
        m_engine->surfaceGone(m_id);
    // The clip is normally a child of the viewport or window, not of this view, so it would stay
    // behind if not deleted here. It may already have gone with that parent, in which case the
    // QPointer is null.
    if (m_clip) {
        m_clip->hide();
        m_clip->deleteLater();
    }
}

quint64 RemoteSurface::hostWindow()
{
    if (!m_clip)
        return 0;
    // Fits the clip before its id is given out; winId() creates the native window if there is none
    // yet.
    updateClip();
    return static_cast<quint64>(m_clip->winId());
}

QWidget* RemoteSurface::clipParent() const
{
    // Walks outwards and stops at the innermost scroll area's viewport, or at the window if no
    // scroll area comes first. A view without a parent falls through to its own window, which is
    // itself.
    for (QWidget* holder = parentWidget(); holder; holder = holder->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(holder->parentWidget());
        if ((area && area->viewport() == holder) || holder->isWindow())
            return holder;
    }
    return const_cast<RemoteSurface*>(this)->window();
}

void RemoteSurface::watchAncestors()
{
    // The old chain is released first, since after a reparent some of these widgets may no longer
    // hold the view. Ones already deleted read as null.
    for (const QPointer<QWidget>& watched : std::as_const(m_watched))
        if (watched)
            watched->removeEventFilter(this);
    m_watched.clear();
    // Up to the clip's own parent: it is drawn into the window like its neighbours, so a shorter viewport
    // does not cut the clip off; the clip is kept inside it.
    const QWidget* area = clipParent();
    for (QWidget* holder = parentWidget(); holder; holder = holder->parentWidget()) {
        holder->installEventFilter(this);
        m_watched.append(holder);
        if (holder == area)
            break;
    }
}

bool RemoteSurface::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // A new parent anywhere in the chain changes which widgets have to be watched, so the list
        // is rebuilt before the clip is refitted.
        watchAncestors();
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        updateClip();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void RemoteSurface::updateClip()
{
    if (!m_clip)
        return;
    QWidget* area = clipParent();
    if (m_clip->parentWidget() != area) {
        m_clip->setParent(area);
        watchAncestors();
    }
    const QRect view(mapTo(area, QPoint(0, 0)), size());
    // Example: a 400x200 view scrolled to y = -30 in a 400x300 viewport shows as the rectangle at
    // (0, 0) sized 400x170.
    const QRect shown = isVisible() ? view & area->rect() : QRect();
    if (shown.isEmpty()) {
        m_clip->hide();
        return;
    }
    m_clip->setGeometry(shown);
    if (m_cornerRadius > 0) {
        // X shapes the clip, and the helper's window inside it, to the view's rounded outline.
        QPainterPath outline;
        // The outline is that of the whole view, moved into the clip's coordinates, so a corner
        // scrolled out of sight does not round the cut edge.
        outline.addRoundedRect(QRectF(view.translated(-shown.topLeft())), m_cornerRadius, m_cornerRadius);
        m_clip->setMask(QRegion(outline.toFillPolygon().toPolygon()) & QRegion(m_clip->rect()));
    } else {
        m_clip->clearMask();
    }
    m_clip->show();
    m_clip->raise();
    // Where the view's origin lies within the clip: (0, -30) in the example above, so the helper's
    // window shifts up by the hidden part. It is sent only when it changes, and m_placed starts at
    // (0, 0), so a fully visible view sends nothing.
    const QPoint offset = view.topLeft() - shown.topLeft();
    if (offset != m_placed && !m_lost && m_engine) {
        m_placed = offset;
        QCborMap place = message("place");
        place.insert(QLatin1String("x"), offset.x());
        place.insert(QLatin1String("y"), offset.y());
        m_engine->send(place);
    }
}

void RemoteSurface::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    updateClip();
}

QCborMap RemoteSurface::message(const char* type) const
{
    return channel::message(type, m_id);
}

void RemoteSurface::setHandlers(SurfaceHandlers handlers)
{
    m_handlers = std::move(handlers);
}

void RemoteSurface::loadHtml(const QString& html, const QUrl& baseUrl)
{
    if (m_lost)
        return;
    // Set before the helper answers, so that if it goes away before reporting a start,
    // helperLost() still ends this load as failed.
    m_loading = true;
    QCborMap load = message("html");
    load.insert(QLatin1String("html"), html);
    load.insert(QLatin1String("base"), baseUrl.toString());
    m_engine->send(load);
}

void RemoteSurface::loadUrl(const QUrl& url, int timeoutSeconds)
{
    if (m_lost)
        return;
    m_loading = true;
    QCborMap load = message("url");
    load.insert(QLatin1String("url"), url.toString());
    load.insert(QLatin1String("timeout"), timeoutSeconds);
    m_engine->send(load);
}

void RemoteSurface::stop()
{
    // The helper answers with the load's end, as the engine does.
    if (!m_lost && m_engine)
        m_engine->send(message("stop"));
}

void RemoteSurface::evaluate(const QString& script, std::function<void(const QVariant&)> done)
{
    if (m_lost) {
        if (done)
            done(QVariant());
        return;
    }
    // The number travels with the script and comes back with its result, which is how receive()
    // finds the right callback.
    const qint64 request = m_nextRequest++;
    m_pending.insert(request, std::move(done));
    QCborMap run = message("eval");
    run.insert(QLatin1String("req"), request);
    run.insert(QLatin1String("script"), script);
    m_engine->send(run);
}

void RemoteSurface::receive(const QCborMap& message)
{
    const QString type = channel::typeOf(message);
    if (type == QLatin1String("started")) {
        m_loading = true;
        if (m_handlers.loadStarted)
            m_handlers.loadStarted();
    } else if (type == QLatin1String("finished")) {
        // Cleared before the handler runs, so a handler that starts another load leaves the flag
        // set.
        m_loading = false;
        if (m_handlers.loadFinished)
            m_handlers.loadFinished(message.value(QLatin1String("ok")).toBool());
    } else if (type == QLatin1String("navigate")) {
        const NavigationRequest request { QUrl(message.value(QLatin1String("url")).toString()),
            channel::kindFromName(message.value(QLatin1String("kind")).toString()),
            message.value(QLatin1String("main")).toBool() };
        const NavigationDecision decision
            = m_handlers.decideNavigation ? m_handlers.decideNavigation(request) : NavigationDecision {};
        // The answer carries the request's own number, and is sent even when no handler is set,
        // using a default NavigationDecision.
        QCborMap answer = this->message("decision");
        answer.insert(QLatin1String("req"), message.value(QLatin1String("req")));
        answer.insert(QLatin1String("allow"), decision.allow);
        if (m_engine)
            m_engine->send(answer);
    } else if (type == QLatin1String("newWindow")) {
        if (m_handlers.newWindowRequested)
            m_handlers.newWindowRequested(QUrl(message.value(QLatin1String("url")).toString()));
    } else if (type == QLatin1String("width")) {
        if (m_handlers.widthChanged)
            m_handlers.widthChanged();
    } else if (type == QLatin1String("result")) {
        // Taking the entry out means a callback runs once at most; an unknown number or an empty
        // callback yields an empty function and is skipped.
        if (auto done = m_pending.take(message.value(QLatin1String("req")).toInteger()))
            done(message.value(QLatin1String("value")).toVariant());
    } else if (type == QLatin1String("wheel")) {
        replayWheel(message);
    } else if (type == QLatin1String("tab")) {
        // Tab out of the page: the keyboard comes back to the program's window, onto the widget after
        // (or before) the view.
        const QScopedValueRollback returning(m_focusReturning, true);
        window()->activateWindow();
        // The view takes the focus first so that the step to the next or previous widget starts
        // from its place in the tab order.
        setFocus(Qt::OtherFocusReason);
        focusNextPrevChild(!message.value(QLatin1String("back")).toBool());
    } else if (type == QLatin1String("window")) {
        m_pageWindow = static_cast<quint64>(message.value(QLatin1String("window")).toInteger());
    }
}

void RemoteSurface::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Focus gained by tabbing is passed on to the helper, except while receive() is bringing it
    // back.
    if (!m_focusReturning && !m_lost && m_engine && m_clip)
        m_engine->send(message("focus"));
}

void RemoteSurface::helperLost()
{
    if (m_lost)
        return;
    // Set before any callback runs, so a callback that calls evaluate() is answered directly and
    // adds nothing to m_pending.
    m_lost = true;
    // Moved out of the member so the loop runs over a table the callbacks cannot change.
    const auto pending = std::exchange(m_pending, {});
    for (const auto& done : pending)
        if (done)
            done(QVariant());
    if (m_loading) {
        m_loading = false;
        if (m_handlers.loadFinished)
            m_handlers.loadFinished(false);
    }
}

void RemoteSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_lost || !m_engine)
        return;
    // Sends the full size of the view, not the visible part; cutting it down is the clip's work.
    QCborMap size = message("size");
    size.insert(QLatin1String("width"), width());
    size.insert(QLatin1String("height"), height());
    m_engine->send(size);
}

void RemoteSurface::replayWheel(const QCborMap& message)
{
    // Qt passes a sent wheel event to no parent, so each holder is offered it in turn, up to the first that
    // takes it (the scroll area the reader sits in).
    const QPoint local(
        message.value(QLatin1String("x")).toInteger(), message.value(QLatin1String("y")).toInteger());
    const QPointF global = mapToGlobal(QPointF(local));
    const QPoint pixel(
        message.value(QLatin1String("px")).toInteger(), message.value(QLatin1String("py")).toInteger());
    const QPoint angle(
        message.value(QLatin1String("ax")).toInteger(), message.value(QLatin1String("ay")).toInteger());
    const auto modifiers
        = Qt::KeyboardModifiers::fromInt(static_cast<int>(message.value(QLatin1String("mods")).toInteger()));
    const auto phase = static_cast<Qt::ScrollPhase>(message.value(QLatin1String("phase")).toInteger());
    // The phase arrives as a plain number, so an event with a value outside the enum is dropped.
    if (phase < Qt::NoScrollPhase || phase > Qt::ScrollMomentum)
        return;
    for (QWidget* holder = parentWidget(); holder; holder = holder->parentWidget()) {
        // Built anew for each holder, because the position has to be in that holder's own
        // coordinates.
        QWheelEvent forwarded(holder->mapFromGlobal(global), global, pixel, angle, Qt::NoButton, modifiers,
            phase, message.value(QLatin1String("inverted")).toBool());
        // Events start out accepted, so a holder that left this one untouched could seem to have
        // taken it and end the walk early.
        forwarded.ignore();
        QCoreApplication::sendEvent(holder, &forwarded);
        if (forwarded.isAccepted() || holder->isWindow())
            break;
    }
}

} // namespace tarnwick::webview
