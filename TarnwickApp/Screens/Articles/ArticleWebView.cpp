/*
 * Loads an article's body into a web surface and reports when it is rendering and how tall it is.
 * New HTML and palette changes both lead to reloadIfNeeded(), which gets the surface on first
 * need, starts two timers and loads a page marked with a load number. The poll measures as soon as
 * that page says it is ready; the end of the load or the deadline stops both timers and measures
 * again. Each answered measurement ends the rendering state.
 */
#include "TarnwickApp/Screens/Articles/ArticleWebView.h"

#include "Platform/UrlOpener/UrlOpener.h"
#include "TarnwickApp/Screens/Articles/ArticleHTMLDocument.h"
#include "TarnwickApp/Screens/Articles/ArticlesIds.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "WebViewPlugin/WebSurface.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace tarnwick {

namespace {
constexpr LocalizedText kNoEngine { "Mac", "articles.reader.noWebView",
    "Articles can't be shown: the web view of Tarnwick isn't installed." };
} // namespace

ArticleWebView::ArticleWebView(
    EngineSource engine, platform::UrlOpener& urlOpener, TimerFactory& timers, QWidget* parent)
    : QWidget(parent)
    , m_engine(std::move(engine))
    , m_urlOpener(urlOpener)
    , m_readyPoll(timers.makeTimer())
    , m_deadline(timers.makeTimer())
{
    setObjectName(ArticlesIds::readerWebView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Defined here because destroying the unique_ptr members needs the full timer type, which the
// header just declares.
ArticleWebView::~ArticleWebView() = default;

void ArticleWebView::setCovered(bool covered)
{
    // Stored before the surface is checked, so a request made before the page exists is applied
    // later by ensureSurface().
    m_covered = covered;
    if (!m_surface)
        return;
    // The page keeps its place in the reader while it is off the screen.
    QSizePolicy policy = m_surface->widget()->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_surface->widget()->setSizePolicy(policy);
    m_surface->widget()->setVisible(!covered);
}

bool ArticleWebView::ensureSurface()
{
    if (m_surface)
        return true;
    // The message label doubles as the record of a failed attempt: the engine is not asked for
    // again and the line is not added twice.
    if (m_missing)
        return false;
    webview::WebViewEngine* engine = m_engine ? m_engine() : nullptr;
    if (!engine) {
        m_missing = new ThemedLabel(kNoEngine, FontStyleToken::bodyDefault,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, this);
        m_missing->setObjectName(ArticlesIds::readerNoWebView);
        layout()->addWidget(m_missing);
        return false;
    }
    m_surface = engine->makeSurface(this, { .pageScripts = false, .session = nullptr });
    layout()->addWidget(m_surface->widget());
    setCovered(m_covered);
    // The handlers can be called after this view is destroyed; the guarded pointer is then null
    // and they leave the view alone.
    QPointer<ArticleWebView> self(this);
    m_surface->setHandlers({
        // The engine reports a start also for a navigation it is about to refuse (a click on a link);
        // only the view's own loads cover the page, from the moment they are asked for.
        .loadStarted = [] {},
        .loadFinished =
            [self](bool) {
                // A stopped or failed load may still hold the article's text: it is measured and shown too.
                if (self)
                    self->endLoad();
            },
        .decideNavigation =
            [self](const webview::NavigationRequest& request) {
                const webview::NavigationDecision decision = ArticleWebRules::decideNavigation(request);
                if (self && !decision.openInBrowser.isEmpty())
                    self->m_urlOpener.open(decision.openInBrowser);
                // The decision is returned even when the view is gone; just the opening of the
                // browser depends on it.
                return decision;
            },
        .newWindowRequested = {},
        .widthChanged =
            [self] {
                // A new width wraps the text differently, so the old height no longer fits.
                if (self)
                    self->measure();
            },
    });
    return true;
}

void ArticleWebView::setHtml(const QString& html)
{
    m_html = html;
    reloadIfNeeded();
}

void ArticleWebView::reloadIfNeeded()
{
    if (!m_html)
        return;
    const bool dark = ThemeEnvironment::schemeFor(this) == ColourScheme::dark;
    if (!m_loaded.needsLoad(*m_html, dark))
        return;
    if (!ensureSurface()) {
        // Nothing will render: the reader stops waiting for a page.
        Q_EMIT renderingChanged(false);
        return;
    }
    // Noted before the signal below, so a listener that passes the same HTML again during it does
    // not start a second load.
    m_loaded = { m_html, dark };
    const Theme& theme = ThemeEnvironment::themeFor(this);
    m_readyPoll->start(readyPollMs, [this] { pollReady(); });
    // The timer repeats, so the callback stops it first to act once. The limit of 15000 ms leaves
    // room for about 150 polls of 100 ms.
    m_deadline->start(loadDeadlineMs, [this] {
        // Whatever has not answered by now never shows; the text shows without it.
        m_deadline->stop();
        m_surface->stop();
        endLoad();
    });
    // Raised before the page is marked, so answers can be matched to their load. If the colour
    // scheme changes during load 1, the number becomes 2 and a late answer to a poll of load 1 is
    // dropped.
    ++m_load;
    Q_EMIT renderingChanged(true);
    m_surface->loadHtml(
        ArticleWebRules::markedPage(
            ArticleHTMLDocument::html(*m_html, theme, theme.colour(TARNWICK_COLOUR(ds.bg.canvas))), m_load),
        ArticleHTMLDocument::baseURL());
}

void ArticleWebView::pollReady()
{
    QPointer<ArticleWebView> self(this);
    const int load = m_load;
    m_surface->evaluate(
        QString::fromLatin1(ArticleWebRules::readyScript), [self, load](const QVariant& result) {
            // Several polls may be waiting for an answer at once. The first ready one stops the
            // timer, and the check for an active timer discards the rest, as well as answers that
            // come after the load has ended.
            if (!self || load != self->m_load || !self->m_readyPoll->isActive()
                || !ArticleWebRules::isReady(result, load))
                return;
            self->m_readyPoll->stop();
            self->measure();
        });
}

void ArticleWebView::endLoad()
{
    m_readyPoll->stop();
    m_deadline->stop();
    measure();
}

void ArticleWebView::measure()
{
    QPointer<ArticleWebView> self(this);
    m_surface->evaluate(QString::fromLatin1(ArticleWebRules::heightScript), [self](const QVariant& result) {
        if (!self)
            return;
        // The height goes out before the rendering state ends, so the reader can be sized before
        // its spinner leaves. With no usable height the state still ends, and the spinner does not
        // wait forever.
        if (const std::optional<double> height = ArticleWebRules::measuredHeight(result))
            Q_EMIT self->heightMeasured(*height);
        Q_EMIT self->renderingChanged(false);
    });
}

void ArticleWebView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A palette change that leaves both the body and the light or dark scheme the same does not
    // load the page again.
    if (event->type() == QEvent::PaletteChange)
        reloadIfNeeded();
}

} // namespace tarnwick
