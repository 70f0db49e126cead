/*
 * Lays out the article reader once, then lets render() update the parts that depend on the view
 * model's state. The picture, date and read time are taken from the state at construction and stay
 * as they are; the title, error, body and spinner follow later changes. The web view reports
 * rendering and height to the view model, whose stateChanged signal leads back to render(), which
 * sizes the body and hands the HTML to the web view. The back link and Escape both end in the view
 * model's back().
 */
#include "TarnwickApp/Screens/Articles/ArticleReaderView.h"

#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/Articles/ArticlePills.h"
#include "TarnwickApp/Screens/Articles/ArticlesIds.h"
#include "TarnwickApp/Screens/Common/RemoteImage.h"
#include "TarnwickDesign/Components/BackLinkView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tarnwick {

namespace {

constexpr LocalizedText kReaderBack { "Mac", "page.articles.title", "Articles" };

// The picture, a fixed 260 high whatever loads, with the category pill over its top-leading corner.
QWidget* readerPicture(const WebArticleMetadata& article, RemoteImageLoader& images, QWidget* parent)
{
    const Theme& theme = ThemeEnvironment::themeFor(parent);
    auto* holder = new QWidget(parent);
    holder->setObjectName(ArticlesIds::readerPicture);
    holder->setFixedHeight(ArticleReaderView::pictureHeight);
    // Mouse presses pass through the picture and its children to the reader behind, which takes
    // focus on a click and can then hear Escape.
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layers = new QStackedLayout(holder);
    // Shows both layers at once; the default mode would show just the current one.
    layers->setStackingMode(QStackedLayout::StackAll);
    auto* overlay = new QWidget(holder);
    auto* column = new QVBoxLayout(overlay);
    const int pad = qRound(theme.padding.md);
    column->setContentsMargins(pad, pad, pad, pad);
    column->addWidget(new ArticleCategoryPillView(article.category, overlay), 0, Qt::AlignLeft);
    column->addStretch();
    layers->addWidget(overlay);
    auto* picture = remoteImage(images, article.imgUrl, holder);
    picture->setCornerRadius(theme.radii.lg);
    layers->addWidget(picture);
    // Puts the pill's layer above the picture, which fills the same area and would otherwise be
    // able to hide it.
    overlay->raise();
    return holder;
}

} // namespace

// The view model is kept by reference and has to outlive the reader. The title and error labels
// start empty; the render() call at the end fills in what the state holds.
ArticleReaderView::ArticleReaderView(ArticleReaderViewModel& viewModel, RemoteImageLoader& images,
    ArticleWebView::EngineSource engine, platform::UrlOpener& urlOpener, TimerFactory& timers,
    QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(ArticlesIds::reader);
    setFocusPolicy(Qt::ClickFocus);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const WebArticleMetadata& article = viewModel.state().article;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(theme.spacing.lg));

    auto* back = new BackLinkView(kReaderBack, this);
    back->setObjectName(ArticlesIds::readerBack);
    connect(back, &QAbstractButton::clicked, &viewModel, &ArticleReaderViewModel::back);
    column->addWidget(back, 0, Qt::AlignLeft);

    column->addWidget(readerPicture(article, images, this));

    auto* heading = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, this);
    // Backend text: plain, on as many lines as it needs.
    m_title = new ThemedLabel(QString(), FontStyleToken::titleScreen, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::wrap, heading);
    m_title->setObjectName(ArticlesIds::readerTitle);
    heading->addWidget(m_title);
    auto* facts = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, heading);
    // The day is taken in the local time zone: an article dated 23:30 UTC on 3 May shows 4 May to
    // a reader two hours ahead of UTC. The day is worked out once, while the locale is asked for
    // each time the text is composed.
    auto* date = new ThemedLabel(ComposedText { [day = article.date.toLocalTime().date()] {
        return wordingLocale().toString(day, QStringLiteral("d MMMM yyyy"));
    } },
        FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, facts);
    date->setObjectName(ArticlesIds::readerDate);
    facts->addWidget(date);
    facts->addWidget(
        new ArticleReadTimeText(article.readTimeMinutes, TARNWICK_COLOUR(ds.text.tertiary), facts));
    facts->addStretch();
    heading->addWidget(facts);
    column->addWidget(heading);

    // The error: its text and Try Again.
    m_error = new QWidget(this);
    m_error->setObjectName(ArticlesIds::readerError);
    auto* errorColumn = new QVBoxLayout(m_error);
    errorColumn->setContentsMargins(0, qRound(theme.padding.lg), 0, 0);
    errorColumn->setSpacing(qRound(theme.spacing.md));
    m_errorMessage = new ThemedLabel(QString(), FontStyleToken::bodyLongForm,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, m_error);
    m_errorMessage->setObjectName(ArticlesIds::readerErrorMessage);
    m_errorMessage->setAlignment(Qt::AlignHCenter);
    errorColumn->addWidget(m_errorMessage);
    auto* retry = new ButtonView(ButtonLabels::tryAgain,
        { .variant = ThemeButtonVariant::secondary, .size = ThemeButtonSize::m }, m_error);
    retry->setObjectName(ArticlesIds::readerRetry);
    connect(retry, &QAbstractButton::clicked, &viewModel, [this] { m_viewModel.loadHTML(); });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    column->addWidget(m_error);

    // The body: the page under a cover with the spinner until it has been laid out and measured.
    m_body = new QWidget(this);
    auto* layers = new QStackedLayout(m_body);
    // Page and cover fill the same area, and render() switches each one's visibility separately.
    layers->setStackingMode(QStackedLayout::StackAll);
    m_webView = new ArticleWebView(std::move(engine), urlOpener, timers, m_body);
    layers->addWidget(m_webView);
    m_cover = new QWidget(m_body);
    // A plain QWidget paints no background of its own, so without this the cover would be
    // see-through around the spinner.
    m_cover->setAutoFillBackground(true);
    auto* coverColumn = new QVBoxLayout(m_cover);
    coverColumn->setContentsMargins(0, qRound(theme.padding.xl), 0, 0);
    auto* spinner = new LoadingSpinner(IconSizeToken::constant(spinnerSize), m_cover);
    spinner->setObjectName(ArticlesIds::readerSpinner);
    coverColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    coverColumn->addStretch();
    layers->addWidget(m_cover);
    m_cover->raise();
    column->addWidget(m_body);
    column->addStretch();

    // Connected before the first render(), because that call may pass HTML to the web view, which
    // emits renderingChanged while setHtml() is still running. Connected later, the view model
    // would miss it.
    connect(m_webView, &ArticleWebView::renderingChanged, &viewModel, &ArticleReaderViewModel::setRendering);
    connect(
        m_webView, &ArticleWebView::heightMeasured, &viewModel, &ArticleReaderViewModel::setContentHeight);
    connect(&viewModel, &ArticleReaderViewModel::stateChanged, this, &ArticleReaderView::render);
    // The signal reports later changes; the state that already exists has to be drawn by hand.
    render(viewModel.state());
}

void ArticleReaderView::keyPressEvent(QKeyEvent* event)
{
    // Escape from anywhere in the reader (the page passes keys it does not use up to here).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Returning without the base class leaves the event accepted, so widgets further up do not
        // act on the same Escape. With a modifier held, the key goes to the base class like any
        // other.
        m_viewModel.back();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Brings the widgets in line with the state, and can run any number of times. The order matters:
// the old look is captured first, then visibility, height and HTML change, and the fade starts
// last.
void ArticleReaderView::render(const ArticleReaderViewModel::State& state)
{
    m_title->setSource(state.title());
    const ArticleReaderViewModel::State::Body body = state.body();
    m_error->setVisible(body == ArticleReaderViewModel::State::Body::error);
    // Error and body exclude each other, so exactly one of the two is set visible.
    m_body->setVisible(body != ArticleReaderViewModel::State::Body::error);
    if (state.loadError)
        m_errorMessage->setSource(*state.loadError);
    // The spinner's cover comes and goes with a fade: what stood before fades out over what comes.
    const bool coverShown = body != ArticleReaderViewModel::State::Body::shown;
    // Has to run before the visibility changes below, or the picture would already show the new
    // look. isVisibleTo() reads the cover's own state even while the reader is hidden. If the
    // cover stays as it is, or the body is not on the screen, as during construction, the pixmap
    // stays null.
    const QPixmap before = m_cover->isVisibleTo(m_body) != coverShown && m_body->isVisible()
        ? SnapshotTransition::snapshot(m_body, UnderReducedMotion::play)
        : QPixmap();
    // Before the first body only the spinner shows, at its own height.
    m_webView->setVisible(state.html.has_value());
    m_cover->setVisible(coverShown);
    // Runs when the function returns, after the new height and HTML are in place. It uses "before"
    // by reference, which works because locals are destroyed in reverse order and the guard is
    // declared later.
    const auto fade = qScopeGuard([this, &before] {
        SnapshotTransition::crossFade(
            m_body, before, Motion::fadeSeconds, Motion::fadeEase(), UnderReducedMotion::play);
    });
    // A measured height of 812.6 becomes 813 pixels. Without HTML there is nothing to measure, so
    // the cover's own size hint sets the height.
    m_body->setFixedHeight(state.html ? qRound(state.contentHeight) : m_cover->sizeHint().height());
    if (state.html)
        m_webView->setHtml(*state.html);
}

} // namespace tarnwick
