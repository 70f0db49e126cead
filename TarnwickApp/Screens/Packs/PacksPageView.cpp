/*
 * Shows one of four layers in a stack: a sign-in card, a spinner, an error message or a web page.
 * The view model decides which: its stateChanged signal runs render, which first has showSession
 * keep, replace or remove the web content and then switches the layer. The buttons and the show
 * and hide events go the other way, as calls to the view model. Web content is in the holder only
 * while the state is ready, and whether it is covered is remembered apart from the state.
 */
#include "TarnwickApp/Screens/Packs/PacksPageView.h"

#include "Platform/UrlOpener/UrlOpener.h"
#include "TarnwickApp/Packs/PacksSession.h"
#include "TarnwickApp/Screens/Packs/PacksIds.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "WebViewPlugin/WebSurface.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tarnwick {

namespace {

constexpr LocalizedText kPacksTitle { "Mac", "page.packs.title", "Packs" };
constexpr LocalizedText kSignedOutTitle { "Mac", "packs.signedOut.title", "Sign in to open your packs" };
constexpr LocalizedText kSignedOutSubtitle { "Mac", "packs.signedOut.subtitle",
    "Your packs are the same wherever you sign in." };
constexpr LocalizedText kErrorTitle { "Mac", "packs.error.title", "Couldn't open Pobbi" };
constexpr LocalizedText kNoWebView { "Mac", "packs.noWebView",
    "Packs can't be shown: the web view of Tarnwick isn't installed." };
constexpr int kPacksCardMaxWidth = 720;
constexpr int kPacksSpinnerSize = 45;
constexpr int kPacksPageTimeoutSeconds = 60;

} // namespace

PacksPageView::PacksPageView(
    PacksPageViewModel& viewModel, EngineSource engine, platform::UrlOpener& urlOpener, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_engine(std::move(engine))
    , m_urlOpener(urlOpener)
{
    setObjectName(PacksIds::page);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    m_layers = new QStackedLayout(this);

    // Signed out: the card with Sign In, at the leading edge.
    m_signedOut = new QWidget(this);
    m_signedOut->setObjectName(PacksIds::signedOut);
    auto* signedOutColumn = new QVBoxLayout(m_signedOut);
    signedOutColumn->setContentsMargins(0, 0, 0, 0);
    auto* signIn = new ButtonView(ButtonLabels::signIn, { .variant = ThemeButtonVariant::primary }, nullptr);
    signIn->setObjectName(PacksIds::signIn);
    connect(signIn, &QAbstractButton::clicked, &viewModel, &PacksPageViewModel::signIn);
    auto* row = new SettingsRowView(kSignedOutTitle, ThemedLabel::Text(kSignedOutSubtitle), false, signIn);
    auto* card = new SettingsCardView(kPacksTitle, std::nullopt, row, m_signedOut);
    card->setMaximumWidth(kPacksCardMaxWidth);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // As wide as the page allows up to its limit, at the leading edge.
    auto* cardRow = new QHBoxLayout;
    // The stretch of 100 against 1 gives the card nearly all the width until it reaches its
    // maximum; the spacer takes the rest. On a row 1000 wide the card gets 720 and 280 stay empty
    // after it.
    cardRow->addWidget(card, 100);
    cardRow->addStretch(1);
    signedOutColumn->addLayout(cardRow);
    signedOutColumn->addStretch();
    m_layers->addWidget(m_signedOut);

    m_loading = new QWidget(this);
    m_loading->setObjectName(PacksIds::loading);
    auto* loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->setContentsMargins(0, qRound(theme.padding.hg), 0, 0);
    loadingColumn->addWidget(
        new LoadingSpinner(IconSizeToken::constant(kPacksSpinnerSize), m_loading), 0, Qt::AlignHCenter);
    loadingColumn->addStretch();
    m_layers->addWidget(m_loading);

    m_error = new QWidget(this);
    m_error->setObjectName(PacksIds::error);
    auto* errorColumn = new QVBoxLayout(m_error);
    errorColumn->setContentsMargins(0, qRound(theme.padding.xxl), 0, 0);
    errorColumn->setSpacing(qRound(theme.spacing.md));
    auto* errorTitle = new ThemedLabel(kErrorTitle, FontStyleToken::titleMoment,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, m_error);
    errorTitle->setAlignment(Qt::AlignHCenter);
    errorColumn->addWidget(errorTitle);
    // Stays empty until render fills it from the state's error message.
    m_errorMessage = new ThemedLabel(QString(), FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, m_error);
    m_errorMessage->setObjectName(PacksIds::errorMessage);
    m_errorMessage->setAlignment(Qt::AlignHCenter);
    errorColumn->addWidget(m_errorMessage);
    auto* retry
        = new ButtonView(ButtonLabels::tryAgain, { .variant = ThemeButtonVariant::secondary }, m_error);
    retry->setObjectName(PacksIds::retry);
    connect(retry, &QAbstractButton::clicked, &viewModel, &PacksPageViewModel::retry);
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch();
    m_layers->addWidget(m_error);

    // Starts empty and belongs to showSession, which deletes every direct child widget when it
    // rebuilds and takes an empty holder to mean that nothing is built yet. A permanent widget
    // placed here would break both.
    m_webHolder = new QWidget(this);
    m_webHolder->setObjectName(PacksIds::webView);
    auto* webColumn = new QVBoxLayout(m_webHolder);
    webColumn->setContentsMargins(0, 0, 0, 0);
    m_layers->addWidget(m_webHolder);

    // The signal covers later changes only, so the present state is rendered by hand. This has to
    // come last, as render uses all the layers and the error label.
    connect(&viewModel, &PacksPageViewModel::stateChanged, this, &PacksPageView::render);
    render(viewModel.state());
}

// Hides just the web surface, not the layer around it. The flag is kept even when there is no
// surface, and showSession applies it to the next one.
void PacksPageView::setCovered(bool covered)
{
    m_covered = covered;
    if (m_surface)
        m_surface->widget()->setVisible(!covered);
}

void PacksPageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_viewModel.setShown(true);
}

void PacksPageView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_viewModel.setShown(false);
}

void PacksPageView::render(const PacksPageViewModel::State& state)
{
    switch (state.shown) {
    case PacksPageViewModel::Shown::signedOut:
        showSession(nullptr);
        m_layers->setCurrentWidget(m_signedOut);
        return;
    case PacksPageViewModel::Shown::loading:
        showSession(nullptr);
        m_layers->setCurrentWidget(m_loading);
        return;
    case PacksPageViewModel::Shown::failed:
        showSession(nullptr);
        m_errorMessage->setSource(state.errorMessage);
        m_layers->setCurrentWidget(m_error);
        return;
    case PacksPageViewModel::Shown::ready:
        showSession(state.session);
        m_layers->setCurrentWidget(m_webHolder);
        return;
    }
}

void PacksPageView::showSession(const std::shared_ptr<webview::WebSession>& session)
{
    // Read from the view model, not from render's argument, so the view model must already hold
    // the new state when it emits stateChanged. Otherwise a change from loading to ready would
    // stop below with an empty holder.
    const bool ready = m_viewModel.state().shown == PacksPageViewModel::Shown::ready;
    // Direct children only: deleting one takes its own descendants along, so a deeper list would
    // lead to deleting widgets twice.
    const QList<QWidget*> old = m_webHolder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // A repeated ready state with the same session leaves the loaded page alone. The check for an
    // empty holder matters when both sessions are null: they compare equal, yet the message line
    // still has to be built.
    if (ready && session == m_shownSession && !old.isEmpty())
        return;
    // A web view never outlives its session's time on screen: a new session gets a new view.
    for (QWidget* child : old)
        delete child;
    // Cleared because setCovered tests it before reaching for the widget, which the loop has just
    // deleted.
    m_surface = nullptr;
    // Replaced only after the old widgets are gone, so this view's share of the old session lasts
    // as long as they do.
    m_shownSession = ready ? session : nullptr;
    if (!ready)
        return;
    webview::WebViewEngine* engine = m_engine ? m_engine() : nullptr;
    if (!engine || !session) {
        auto* line = new ThemedLabel(kNoWebView, FontStyleToken::bodyDefault,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, m_webHolder);
        line->setObjectName(PacksIds::noWebView);
        m_webHolder->layout()->addWidget(line);
        return;
    }
    m_surface = engine->makeSurface(m_webHolder, { .pageScripts = true, .session = session });
    m_webHolder->layout()->addWidget(m_surface->widget());
    m_surface->setCornerRadius(ThemeEnvironment::themeFor(this).radiusOf(&ThemeRadii::lg));
    // A surface made while the page is covered must start hidden too.
    setCovered(m_covered);
    // Becomes null when the view is destroyed, so a handler called late does not touch it.
    // Navigation is still decided then, but no browser is opened.
    QPointer<PacksPageView> self(this);
    m_surface->setHandlers({
        .loadStarted = {},
        .loadFinished = {},
        .decideNavigation =
            [self](const webview::NavigationRequest& request) {
                const webview::NavigationDecision decision
                    = PacksSite::decideNavigation(request, PacksSite::siteURL());
                if (self && !decision.openInBrowser.isEmpty())
                    self->m_urlOpener.open(decision.openInBrowser);
                return decision;
            },
        .newWindowRequested =
            [self](const QUrl& url) {
                if (self)
                    self->m_urlOpener.open(url);
            },
        .widthChanged = {},
    });
    // Comes after setHandlers, so the first load already finds the navigation handler in place.
    m_surface->loadUrl(PacksSite::siteURL(), kPacksPageTimeoutSeconds);
}

} // namespace tarnwick
