#include "WebViewPlugin/Engine/EngineSurface.h"

#include "WebViewPlugin/Engine/EngineSession.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWheelEvent>

namespace tarnwick::webview {

namespace {

NavigationKind kindOf(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return NavigationKind::linkClicked;
    case QWebEnginePage::NavigationTypeTyped:
        return NavigationKind::typed;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return NavigationKind::formSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
        return NavigationKind::backForward;
    case QWebEnginePage::NavigationTypeReload:
        return NavigationKind::reload;
    case QWebEnginePage::NavigationTypeRedirect:
        return NavigationKind::redirect;
    case QWebEnginePage::NavigationTypeOther:
        return NavigationKind::other;
    }
    return NavigationKind::other;
}

// The page a new-window request is given: it hands its first address to the program and goes away.
class WindowCatcherPage final : public QWebEnginePage
{
public:
    WindowCatcherPage(QWebEngineProfile* profile, const SurfaceHandlers* handlers, QObject* parent)
        : QWebEnginePage(profile, parent)
        , m_handlers(handlers)
    { }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (!m_done) {
            m_done = true;
            if (m_handlers->newWindowRequested && !url.isEmpty())
                m_handlers->newWindowRequested(url);
            deleteLater();
        }
        return false;
    }

private:
    const SurfaceHandlers* m_handlers;
    bool m_done = false;
};

} // namespace

EnginePage::EnginePage(QWebEngineProfile* profile, const SurfaceHandlers* handlers, QObject* parent)
    : QWebEnginePage(profile, parent)
    , m_handlers(handlers)
{ }

bool EnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (!m_handlers->decideNavigation)
        return true;
    const NavigationDecision decision = m_handlers->decideNavigation({ url, kindOf(type), isMainFrame });
    return decision.allow;
}

QWebEnginePage* EnginePage::createWindow(WebWindowType)
{
    return new WindowCatcherPage(profile(), m_handlers, this);
}

EngineSurface::EngineSurface(QWidget* parent, const SurfaceOptions& options)
    : QWebEngineView(parent)
    , m_session(options.session)
{
    auto* session = dynamic_cast<EngineSession*>(m_session.get());
    // Without a session of its own the view gets a memory-only profile; it must outlive the page.
    if (!session)
        m_ownProfile = new QWebEngineProfile();
    QWebEngineProfile* profile = session ? session->profile() : m_ownProfile;
    auto* page = new EnginePage(profile, &m_handlers, this);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, options.pageScripts);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, options.pageScripts);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // The holder's background shows until the page paints its own.
    page->setBackgroundColor(Qt::transparent);
    setPage(page);
    // The engine's own blank page (it may still be loading when the program's first page is asked for)
    // is not a load the program is told about.
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.url() == QUrl(QStringLiteral("about:blank")))
            return;
        // The engine makes the widget it draws into when it first needs it; a second install is a no-op.
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            child->installEventFilter(this);
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            m_loading = true;
            if (m_handlers.loadStarted)
                m_handlers.loadStarted();
            return;
        }
        m_loading = false;
        m_hasPage = true;
        if (m_handlers.loadFinished)
            m_handlers.loadFinished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
    });
    setContextMenuPolicy(Qt::NoContextMenu);
}

EngineSurface::~EngineSurface()
{
    m_closing = true;
    // The page first: a profile may not go while a page of it lives.
    delete page();
    delete m_ownProfile;
}

void EngineSurface::setHandlers(SurfaceHandlers handlers)
{
    m_handlers = std::move(handlers);
}

void EngineSurface::loadHtml(const QString& html, const QUrl& baseUrl)
{
    // Loading from the call on, as the engine reports its start only later.
    m_loading = true;
    page()->setHtml(html, baseUrl);
}

void EngineSurface::loadUrl(const QUrl& url, int timeoutSeconds)
{
    // The engine has no per-request time-out; a page that never answers is stopped.
    m_loading = true;
    load(QWebEngineHttpRequest(url));
    if (timeoutSeconds > 0) {
        QPointer<EngineSurface> self(this);
        QTimer::singleShot(std::chrono::seconds(timeoutSeconds), this, [self] {
            if (self && self->m_loading)
                self->stop();
        });
    }
}

void EngineSurface::evaluate(const QString& script, std::function<void(const QVariant&)> done)
{
    QPointer<EngineSurface> self(this);
    page()->runJavaScript(
        script, QWebEngineScript::ApplicationWorld, [self, done = std::move(done)](const QVariant& result) {
            if (self && !self->m_closing && done)
                done(result);
        });
}

void EngineSurface::resizeEvent(QResizeEvent* event)
{
    QWebEngineView::resizeEvent(event);
    // Only a page that has been laid out has a height worth measuring again.
    if (event->oldSize().width() != event->size().width() && !m_loading && m_hasPage
        && m_handlers.widthChanged)
        m_handlers.widthChanged();
}

void EngineSurface::childEvent(QChildEvent* event)
{
    QWebEngineView::childEvent(event);
    // The engine draws into child widgets it makes itself; their wheel events go to the holder.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
}

bool EngineSurface::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_screenOrigin && !m_correcting && watched->isWidgetType()
        && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove)) {
        // Held in another program's window, the view is placed by Qt as if at the screen's corner: the
        // pointer's place in it is taken from where its window really is.
        auto* target = static_cast<QWidget*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF local = target->mapFrom(this, mouse->globalPosition() - QPointF(m_screenOrigin()));
        if (local != mouse->position()) {
            QMouseEvent corrected(type, local, local, mouse->globalPosition(), mouse->button(),
                mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
            corrected.setTimestamp(mouse->timestamp());
            const QScopedValueRollback correcting(m_correcting, true);
            QCoreApplication::sendEvent(target, &corrected);
            return true;
        }
    }
    if (event->type() == QEvent::Wheel) {
        // Qt passes a sent wheel event to no parent, so each holder is offered it in turn, up to the
        // first that takes it (the scroll area the reader sits in).
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // A window of its own scrolls its page itself.
        if (!parentWidget() && !m_wheelSink)
            return QWebEngineView::eventFilter(watched, event);
        if (m_wheelSink && !parentWidget()) {
            const QPointF position = m_screenOrigin ? wheel->globalPosition() - QPointF(m_screenOrigin())
                : watched->isWidgetType() ? static_cast<QWidget*>(watched)->mapTo(this, wheel->position())
                                          : wheel->position();
            m_wheelSink(position.toPoint(), *wheel);
            return true;
        }
        for (QWidget* holder = parentWidget(); holder; holder = holder->parentWidget()) {
            QWheelEvent forwarded(holder->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                wheel->phase(), wheel->inverted(), wheel->source());
            forwarded.ignore();
            QCoreApplication::sendEvent(holder, &forwarded);
            if (forwarded.isAccepted() || holder->isWindow())
                break;
        }
        return true;
    }
    return QWebEngineView::eventFilter(watched, event);
}

} // namespace tarnwick::webview
