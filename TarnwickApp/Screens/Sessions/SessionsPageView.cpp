/*
 * Lays out the sessions page as one scrolling column and redraws it from the view model's state.
 * Each stateChanged calls render, which handles the top slot and the recent list separately, and
 * each of the two compares with what it last showed and rebuilds only on a difference. That
 * matters because the running time also arrives through the state, so render can run often. Clicks
 * and the shortcut go straight to the model, and show and hide events tell it whether the running
 * time is on view.
 */
#include "TarnwickApp/Screens/Sessions/SessionsPageView.h"

#include "TarnwickApp/Screens/Sessions/ActiveSessionCardView.h"
#include "TarnwickApp/Screens/Sessions/MostBlockedCardView.h"
#include "TarnwickApp/Screens/Sessions/RecentSessionRowView.h"
#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ListKeyboard.h"
#include "TarnwickDesign/Components/MotionSlot.h"
#include "TarnwickDesign/Components/PageBannerView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// Empties the layout but keeps the layout itself for reuse. The layout item does not own its
// widget, so both are deleted here.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

SessionsPageView::SessionsPageView(SessionsViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(SessionsIds::sessionsPage);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hiding the bars does not stop scrolling: the wheel still moves the content.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    // The slot and the cards span the column.
    auto* column = new ColumnView(Qt::Alignment(), &ThemeSpacing::lg, content);
    column->setMaximumWidth(maximumColumnWidth);
    m_column = column;
    // The column takes the extra width first, up to its maximum, and the stretch after it takes
    // the rest. On a page 1000 wide the column gets 720 and 280 stays empty beside it.
    row->addWidget(column, 1, Qt::AlignTop);
    row->addStretch(0);
    scroll->setWidget(content);

    m_slot = new MotionSlot(column);
    column->addWidget(m_slot);
    column->addWidget(new MostBlockedCardView(m_viewModel, column));
    m_recentRows = new QWidget;
    m_recentRows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); // the rows span the card
    auto* recentLayout = new QVBoxLayout(m_recentRows);
    recentLayout->setContentsMargins(0, 0, 0, 0);
    recentLayout->setSpacing(0);
    m_recentKeys = new ListKeyboard(m_recentRows);
    auto* recent = new SettingsCardView(SessionTexts::recentTitle, std::nullopt, m_recentRows, column);
    recent->setObjectName(SessionsIds::recentSessions);
    column->addWidget(recent);
    column->addStretch();

    m_startAction = new QAction(this);
    m_startAction->setObjectName(SessionsIds::startSessionAction);
    m_startAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_startAction->setShortcutContext(Qt::WindowShortcut);
    // Being the action's parent is not enough for the shortcut to work; the action must also be
    // added to a widget. Qt then ignores the shortcut while that widget is hidden.
    addAction(m_startAction);
    connect(m_startAction, &QAction::triggered, &m_viewModel, &SessionsViewModel::presentStartSession);

    connect(&m_viewModel, &SessionsViewModel::stateChanged, this, &SessionsPageView::render);
    applyTheme();
    render(m_viewModel.state());
}

void SessionsPageView::render(const SessionsViewModel::State& state)
{
    renderSlot(state);
    renderRecent(state);
}

void SessionsPageView::renderSlot(const SessionsViewModel::State& state)
{
    const std::optional<LockSession>& session = state.activeSession;
    const std::optional<QUuid> id = session ? std::optional(session->id) : std::nullopt;
    // A different session always gets a new card; the same one keeps its card.
    if (id == m_shownSessionId && (m_banner || m_card)) {
        if (m_card)
            m_card->showRunningTime(state.runningNow);
        return;
    }
    m_shownSessionId = id;
    // Only the pointers are cleared. The earlier view was handed to m_slot, and it is not deleted
    // here.
    m_banner = nullptr;
    m_card = nullptr;
    const QColor canvas = ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.bg.canvas));
    // The card's key is the session id and the banner's is an invalid QVariant, so two sessions
    // never share a key.
    const QVariant key = id ? QVariant(*id) : QVariant();
    if (!session) {
        auto* start = new ButtonView(
            ButtonLabels::startSession, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
        start->setObjectName(SessionsIds::bannerStartButton);
        connect(start, &QAbstractButton::clicked, &m_viewModel, &SessionsViewModel::presentStartSession);
        m_banner = new PageBannerView(ImageResources::Icons::pobbiPhone, SessionTexts::bannerTitle,
            SessionTexts::bannerSubtitle, { start }, m_slot);
        m_banner->setObjectName(SessionsIds::startBanner);
        m_slot->setView(m_banner, key, canvas);
        return;
    }
    m_card = new ActiveSessionCardView(*session, m_viewModel, ringSize, ringWidth, m_slot);
    // Set before the card goes into the slot, so it does not first appear without its time.
    m_card->showRunningTime(state.runningNow);
    connect(m_card, &ActiveSessionCardView::endClicked, &m_viewModel, &SessionsViewModel::confirmEndSession);
    connect(m_card, &ActiveSessionCardView::emergencyExitClicked, &m_viewModel,
        &SessionsViewModel::openEmergencyExit);
    m_slot->setView(m_card, key, canvas);
}

void SessionsPageView::renderRecent(const SessionsViewModel::State& state)
{
    // An empty list equals the initial m_shownRecent, so without the flag a first render with no
    // sessions would return here and never add the placeholder row.
    if (m_recentRendered && state.recentRows == m_shownRecent)
        return;
    m_recentRendered = true;
    m_shownRecent = state.recentRows;
    QLayout* layout = m_recentRows->layout();
    clearLayout(layout);
    if (state.recentRows.isEmpty()) {
        layout->addWidget(new SettingsRowView(
            SessionTexts::recentEmpty, SessionTexts::recentEmptySubtitle, false, nullptr, m_recentRows));
        return;
    }
    for (const SessionsViewModel::RecentRow& row : state.recentRows) {
        auto* view = new RecentSessionRowView(row, m_recentRows);
        m_recentKeys->addRow(view);
        layout->addWidget(view);
    }
}

void SessionsPageView::changeEvent(QEvent* event)
{
    // A palette change is taken as the sign of a new theme, whose padding may differ.
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    // A new language rewords the rows in the model, which renders them again.
    QWidget::changeEvent(event);
}

void SessionsPageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Unlike the most-blocked card, the page does not filter out spontaneous events, so restoring
    // a minimised window turns the running time on again and minimising it turns it off.
    m_viewModel.setRunningTimeShown(true);
}

void SessionsPageView::hideEvent(QHideEvent* event)
{
    m_viewModel.setRunningTimeShown(false);
    QWidget::hideEvent(event);
}

void SessionsPageView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // Only the bottom gets a margin, rounded because Qt's margins are whole pixels.
    m_column->setContentsMargins(0, 0, 0, qRound(theme.padding.xxxl));
}

} // namespace tarnwick
