/*
 * Builds the scrolling Home page and keeps it in step with HomeViewModel. The constructor creates
 * the lasting widgets once and connects stateChanged to render. From there render shows or hides
 * the fixed parts, while renderSessionArea and renderToday compare the new state with what they
 * last drew and rebuild their part on a difference. Clicks go straight to the view model or to its
 * sessions model, and the page changes just when a state comes back through render. Show and hide
 * events tell the view model whether the page is on screen.
 */
#include "Tarnwick_Mac/Screens/Home/HomePageView.h"

#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/PageBannerView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "Tarnwick_Mac/Home/HomeTexts.h"
#include "Tarnwick_Mac/Screens/Home/HomeCards.h"
#include "Tarnwick_Mac/Screens/Home/HomeIds.h"
#include "Tarnwick_Mac/Screens/Sessions/ActiveSessionCardView.h"
#include "Tarnwick_Mac/Screens/Sessions/RecentSessionRowView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// Deletes the widgets as well as the layout items, since takeAt gives up the item alone. A field
// that points at a widget in the layout dangles afterwards, so the caller must reset it, as
// renderSessionArea does.
void clearHomeLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// The text of an empty list on Home.
ThemedLabel* homeEmptyText(const LocalizedText& text, QWidget* parent)
{
    auto* label = new ThemedLabel(text, FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, parent);
    const int padding = qRound(ThemeEnvironment::themeFor(parent).padding.md);
    label->setContentsMargins(0, padding, 0, padding);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

} // namespace

HomeGuestCard::HomeGuestCard(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(HomeIds::guestCard);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(HomeTexts::guestLink.resolve());
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    column->addWidget(new ThemedLabel(HomeTexts::guestTitle, FontStyleToken::titleRow,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, column));
    column->addWidget(new ThemedLabel(HomeTexts::guestSubtitle, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, column));
    column->addWidget(new ThemedLabel(HomeTexts::guestLink, FontStyleToken::bodySecondaryStrong,
        TARNWICK_COLOUR(ds.text.link), ThemedLabel::Lines::wrap, column));
    for (QWidget* child : column->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // findChildren doesn't return the widget it is called on, so the column needs the attribute
    // itself. It covers the inside of the card, and mouse events would otherwise land on it before
    // the button.
    column->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(column);
    // Has to follow the creation of the layout, because applyTheme sets the margins through
    // layout().
    applyTheme();
}

void HomeGuestCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // The card is drawn smaller than the widget by the room the focus ring needs, since painting
    // can't reach outside the widget. applyTheme adds the same room to the margins, so the texts
    // keep their distance from the card's edge.
    const double room = ThemePainting::focusRingRoom(theme);
    const QRectF card = QRectF(rect()).adjusted(room, room, -room, -room);
    ThemePainting::Card style;
    style.radius = &ThemeRadii::lg;
    style.fill = ThemeColourStyle { TARNWICK_COLOUR(ds.surface.raised) };
    style.shadow = std::nullopt;
    ThemePainting::paintCard(painter, card, theme, style);
    if (hasFocus())
        ThemePainting::paintFocusRing(painter, card, theme.radiusOf(&ThemeRadii::lg), theme);
}

// A palette change is taken as a sign that the theme may have changed, so the margins are worked
// out again. The accessible name was stored as resolved text, so a new language needs it resolved
// once more.
void HomeGuestCard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(HomeTexts::guestLink.resolve());
    QAbstractButton::changeEvent(event);
}

void HomeGuestCard::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // Room and padding are rounded separately and then added: a room of 3.5 with a padding of 14
    // gives 4 + 14 = 18.
    const int room = qRound(ThemePainting::focusRingRoom(theme));
    layout()->setContentsMargins(room + qRound(ThemePadding::mdPlus), room + qRound(ThemePadding::smPlus),
        room + qRound(ThemePadding::mdPlus), room + qRound(ThemePadding::smPlus));
    update();
}

HomePageView::HomePageView(HomeViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(HomeIds::homePage);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The column follows the viewport's width, so wrapped texts break anew when the window changes
    // size. That matters here because the horizontal bar is off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hides the bar but doesn't stop scrolling: the wheel and trackpad still move the page.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    // Has no parent yet; setWidget below makes the scroll area its owner.
    auto* column = new ColumnView(Qt::Alignment(), &ThemeSpacing::lg);
    column->setAutoFillBackground(false);
    m_column = column;
    scroll->setWidget(column);

    m_offline = new HomeOfflineBanner(column);
    column->addWidget(m_offline);

    m_guest = new HomeGuestCard(column);
    connect(m_guest, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::presentSignIn);
    column->addWidget(m_guest);

    // Holds the place above the divider. renderSessionArea swaps the content inside it, so the
    // column's order never has to be touched.
    m_sessionArea = new QWidget(column);
    auto* areaLayout = new QVBoxLayout(m_sessionArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_sessionArea);
    column->addWidget(new DividerView(DividerVariant::secondary, column));

    auto* header = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
    header->addWidget(new ThemedLabel(HomeTexts::todayTitle, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single, header));
    m_total = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::single, header);
    m_total->setObjectName(HomeIds::todayTotal);
    header->addWidget(m_total);
    header->addStretch();
    auto* seeAll = new ButtonView(ButtonLabels::seeAll, { ThemeButtonVariant::tertiary, ThemeButtonSize::m });
    seeAll->setObjectName(HomeIds::todaySeeAll);
    connect(seeAll, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::showSessionsPage);
    header->addWidget(seeAll);
    column->addWidget(header);

    m_nextSchedule = new NextScheduleRowView(column);
    connect(m_nextSchedule, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::showNextSchedule);
    column->addWidget(m_nextSchedule);

    // The body of the today card, created without a parent and passed to SettingsCardView below.
    // renderToday empties and refills its layout.
    m_todayRows = new QWidget;
    m_todayRows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* rowsLayout = new QVBoxLayout(m_todayRows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    auto* today = new SettingsCardView(HomeTexts::todayCardTitle, std::nullopt, m_todayRows, column);
    today->setObjectName(HomeIds::todayCard);
    column->addWidget(today);
    // Takes up the spare height on a tall window, so the cards stay together at the top.
    column->addStretch();

    connect(&m_viewModel, &HomeViewModel::stateChanged, this, &HomePageView::render);
    applyTheme();
    // Draws the state the view model already has, since the connection above brings just later
    // changes. It uses the widgets created before it, so it belongs at the end.
    render(m_viewModel.state());
}

void HomePageView::render(const HomeViewModel::State& state)
{
    m_offline->setVisible(state.isOffline);
    m_guest->setVisible(state.showsGuestCard);
    // Without a next schedule the row is hidden and keeps its old text, which is replaced before
    // the row is needed again.
    m_nextSchedule->setVisible(state.nextSchedule.has_value());
    if (state.nextSchedule)
        m_nextSchedule->setSchedule(state.nextSchedule->groupName, state.nextSchedule->start);
    renderSessionArea(state);
    renderToday(state);
}

// Fills the area with either a card for the active session or a greeting banner with two buttons.
// m_card and m_banner tell which one is up: after a rebuild exactly one of them is set.
void HomePageView::renderSessionArea(const HomeViewModel::State& state)
{
    const std::optional<LockSession>& session = state.activeSession;
    const std::optional<QUuid> id = session ? std::optional(session->id) : std::nullopt;
    // The greeting is given to the banner at construction, so a new greeting means a new banner.
    const bool sameBanner = !session && m_banner && m_shownGreeting == state.greeting;
    // Keeps what is there when it still fits. For the same session just the running time is
    // updated, so a tick doesn't rebuild the card; without a session and with the same greeting
    // nothing happens. When a session ends, the id goes from a value to empty, the comparison
    // fails and the banner is built.
    if (m_sessionAreaRendered && id == m_shownSessionId && (m_card || sameBanner)) {
        if (m_card)
            m_card->showRunningTime(state.runningNow);
        return;
    }
    m_sessionAreaRendered = true;
    m_shownSessionId = id;
    m_shownGreeting = state.greeting;
    clearHomeLayout(m_sessionArea->layout());
    // Whichever of these was shown has just been deleted. Both are cleared so that the next call
    // doesn't test or use a dead widget.
    m_banner = nullptr;
    m_card = nullptr;
    if (!session) {
        auto* start = new ButtonView(
            ButtonLabels::startSession, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
        start->setObjectName(HomeIds::startSessionButton);
        connect(start, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::presentStartSession);
        auto* group = new ButtonView(
            ButtonLabels::newAppGroup, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m });
        group->setObjectName(HomeIds::newAppGroupButton);
        connect(group, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::newAppGroup);
        m_banner = new PageBannerView(ImageResources::Icons::pobbi, state.greeting,
            HomeTexts::greetingSubtitle, { start, group }, m_sessionArea);
        m_banner->setObjectName(HomeIds::greetingBanner);
        m_sessionArea->layout()->addWidget(m_banner);
        return;
    }
    m_card = new ActiveSessionCardView(*session, m_viewModel.sessions(), ringSize, ringWidth, m_sessionArea);
    // Sets the time at once, so a new card doesn't have to wait for the next state to show it.
    m_card->showRunningTime(state.runningNow);
    // Ending and emergency exit are handled by the sessions model rather than by HomeViewModel.
    // Deleting the card drops both connections, so each new card makes its own.
    connect(m_card, &ActiveSessionCardView::endClicked, &m_viewModel.sessions(),
        &SessionsViewModel::confirmEndSession);
    connect(m_card, &ActiveSessionCardView::emergencyExitClicked, &m_viewModel.sessions(),
        &SessionsViewModel::openEmergencyExit);
    m_sessionArea->layout()->addWidget(m_card);
}

void HomePageView::renderToday(const HomeViewModel::State& state)
{
    // Redraws when the rows, the total or the presence of a session changes. Presence counts
    // because the empty list offers a start button just while no session is active; which session
    // it is doesn't matter, so moving from one session straight to another with the same rows
    // returns here. m_shownToday is empty before the first call, which therefore draws.
    if (m_shownToday && m_shownToday->todayRows == state.todayRows
        && m_shownToday->todayTotal == state.todayTotal
        && m_shownToday->activeSession.has_value() == state.activeSession.has_value())
        return;
    // Stored just when the list is redrawn, so its other fields can be older than the page. Use it
    // for the comparison above and nothing else.
    m_shownToday = state;
    m_total->setSource(state.todayTotal);
    m_total->setVisible(!state.todayTotal.isEmpty());
    QLayout* layout = m_todayRows->layout();
    clearHomeLayout(layout);
    if (!state.todayRows.isEmpty()) {
        for (const SessionsViewModel::RecentRow& row : state.todayRows)
            layout->addWidget(new RecentSessionRowView(row, m_todayRows));
        return;
    }
    auto* empty = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, m_todayRows);
    empty->addWidget(homeEmptyText(HomeTexts::todayEmpty, empty), 1);
    // A start button makes no sense while a session is active, so the text then stands alone.
    if (!state.activeSession) {
        auto* start = new ButtonView(
            ButtonLabels::startSession, { ThemeButtonVariant::secondary, ThemeButtonSize::m });
        start->setObjectName(HomeIds::todayEmptyStart);
        connect(start, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::presentStartSession);
        empty->addWidget(start);
    }
    layout->addWidget(empty);
}

void HomePageView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

// Qt also sends show and hide events when the window is restored or minimised, so setShown follows
// what is on screen and can be called many times in the page's life.
void HomePageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_viewModel.setShown(true);
}

void HomePageView::hideEvent(QHideEvent* event)
{
    // Mirrors showEvent: the base class goes first on show and last on hide.
    m_viewModel.setShown(false);
    QWidget::hideEvent(event);
}

// Leaves space below the last card, so it can be scrolled clear of the bottom edge. It needs
// m_column, so the constructor calls it after the column is built, and changeEvent calls it again
// on a palette change.
void HomePageView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    m_column->setContentsMargins(0, 0, 0, qRound(theme.padding.xxxl));
}

} // namespace tarnwick
