/*
 * Shows the schedules page and keeps it in step with its view model. The constructor builds the
 * fixed parts once: the banner with its button, the line about the next schedule and the card that
 * holds the list. Clicks and switches go straight to the model, whose stateChanged signal leads
 * back to render(). A timer also asks the model to refresh at each new minute. Rows are rebuilt
 * only when they or the presence of groups change, so a refresh that alters just the line leaves
 * them in place.
 */
#include "Tarnwick_Mac/Screens/Schedules/SchedulesPageView.h"

#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "Tarnwick_Mac/Screens/Schedules/ScheduleRowView.h"
#include "Tarnwick_Mac/Screens/Schedules/SchedulesIds.h"
#include "Tarnwick_Mac/Screens/Shell/PageBannerView.h"
#include "Tarnwick_Mac/Screens/Shell/SettingsCardView.h"
#include "Tarnwick_Mac/Screens/Shell/SettingsRowView.h"
#include "Tarnwick_Mac/Screens/Shell/ThemeIconView.h"
#include "Tarnwick_Mac/Screens/Shell/ThemedLabel.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QTimer>

namespace tarnwick {
namespace {

constexpr LocalizedText kBannerTitle { "Mac", "schedules.banner.title", "Lock in on schedule" };
constexpr LocalizedText kBannerSubtitle { "Mac", "schedules.banner.subtitle",
    "A schedule starts a session for an app group on the days and at the times you pick, even if tarnwick "
    "was "
    "closed. If your Mac was asleep, it starts when it wakes, for the time that's left." };
constexpr LocalizedText kCardTitle { "Mac", "page.schedules.title", "Schedules" };
constexpr LocalizedText kEmptyTitle { "Mac", "schedules.empty.title", "No schedules yet" };
constexpr LocalizedText kEmptySubtitle { "Mac", "schedules.empty.subtitle",
    "Make one to lock an app group at the same time on chosen days." };
constexpr LocalizedText kEmptyNoGroups { "Mac", "schedules.empty.noGroups",
    "A schedule locks an app group. Make an app group first." };
constexpr int kMaxWidth = 720;

// Milliseconds until the next minute starts.
int untilNextMinute()
{
    const QTime now = QTime::currentTime();
    // At 20.250 seconds past the minute this is 40000 - 250 = 39750. The result runs from 1 to
    // 60000 and is never 0, so the timer cannot fire over and over within one instant.
    return (60 - now.second()) * 1000 - now.msec();
}

} // namespace

SchedulesPageView::SchedulesPageView(SchedulesViewModel& viewModel, QWidget* parent)
    : QScrollArea(parent)
    , m_viewModel(viewModel)
    , m_minuteTimer(new QTimer(this))
{
    setObjectName(SchedulesIds::page);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);

    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, qRound(ThemePadding::standard().xxxl));
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, holder);
    column->setMaximumWidth(kMaxWidth);
    // The column takes the width up to its maximum of 720, and what is left over goes to the
    // spacer on the right.
    holderLayout->addWidget(column, 1, Qt::AlignTop);
    holderLayout->addStretch(0);

    auto* newButton = new ButtonView(
        ButtonLabels::newSchedule, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
    newButton->setObjectName(SchedulesIds::newButton);
    connect(newButton, &QAbstractButton::clicked, &m_viewModel, &SchedulesViewModel::addSchedule);
    column->addWidget(
        new PageBannerView(ImageResources::Icons::pobbi, kBannerTitle, kBannerSubtitle, { newButton }));

    auto* nextRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
    nextRow->addWidget(new ThemeIconView(
        ImageResources::Icons::clock, &ThemeIconSizes::xs, TARNWICK_COLOUR(ds.brand.indigo), nextRow));
    m_nextLine = new ThemedLabel(QString(), FontStyleToken::bodySecondaryStrong,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, nextRow);
    m_nextLine->setObjectName(SchedulesIds::nextLine);
    nextRow->addWidget(m_nextLine, 1);
    // The full width, so a long line wraps instead of being cut.
    nextRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Kept so that render() can hide the icon and the text together.
    m_nextRow = nextRow;
    column->addWidget(nextRow);

    m_list = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(new SettingsCardView(kCardTitle, std::nullopt, m_list));
    setWidget(holder);

    connect(&m_viewModel, &SchedulesViewModel::stateChanged, this, &SchedulesPageView::render);
    // The next-schedule line is worded again at the start of every minute.
    m_minuteTimer->setSingleShot(true);
    // The wait is measured afresh after each refresh, so delays do not add up. If the timer fires
    // slightly early, the next wait is just the short rest of that minute.
    connect(m_minuteTimer, &QTimer::timeout, this, [this] {
        m_viewModel.refresh();
        m_minuteTimer->start(untilNextMinute());
    });
    m_minuteTimer->start(untilNextMinute());
    // The signal reports only later changes, so the first state is drawn by hand.
    render(m_viewModel.state());
}

void SchedulesPageView::render(const SchedulesViewModel::State& state)
{
    // The line is updated before the early return below, because its wording can change while the
    // rows stay the same.
    m_nextRow->setVisible(!state.rows.isEmpty());
    m_nextLine->setSource(state.nextLine);

    // The built flag matters for the first call: an empty state could equal the remembered
    // defaults, and the card would then stay blank without its empty row.
    if (m_built && state.rows == m_shownRows && state.hasGroups == m_shownHasGroups)
        return;
    m_built = true;
    m_shownRows = state.rows;
    m_shownHasGroups = state.hasGroups;
    // Rows go later: one of them may be the sender of the change being drawn.
    for (QWidget* old : m_list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Deletion waits for the event loop, so the old row is hidden and taken out of the layout
        // now; otherwise it would share the card with the new rows for a moment. Only direct
        // children are listed, as their own children go with them.
        old->hide();
        m_list->boxLayout()->removeWidget(old);
        old->deleteLater();
    }
    if (state.rows.isEmpty()) {
        auto* empty
            = new SettingsRowView(kEmptyTitle, state.hasGroups ? kEmptySubtitle : kEmptyNoGroups, false);
        empty->setObjectName(SchedulesIds::emptyRow);
        m_list->addWidget(empty);
        return;
    }
    for (const SchedulesViewModel::Row& row : state.rows) {
        auto* view = new ScheduleRowView(row);
        connect(view, &ScheduleRowView::editRequested, &m_viewModel, &SchedulesViewModel::edit);
        // A change made here can come back through render() and replace this very row while its
        // signal is still being handled.
        connect(view, &ScheduleRowView::toggled, &m_viewModel, &SchedulesViewModel::setActive);
        m_list->addWidget(view);
    }
}

} // namespace tarnwick
