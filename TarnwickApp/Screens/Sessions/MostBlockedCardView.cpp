#include "TarnwickApp/Screens/Sessions/MostBlockedCardView.h"

#include "TarnwickApp/Screens/Sessions/BlockedTotalRowView.h"
#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr int kSelectorWidth = 400;
constexpr int kSelectorHeight = 36;

const SelectorEntry kToday { 0, std::nullopt, { "Mac", "sessions.mostBlocked.range.today", "Today" } };
const SelectorEntry kWeek { 1, std::nullopt, { "Mac", "sessions.mostBlocked.range.week", "Week" } };
const SelectorEntry kMonth { 2, std::nullopt, { "Mac", "sessions.mostBlocked.range.month", "Month" } };
const SelectorEntry kYear { 3, std::nullopt, { "Mac", "sessions.mostBlocked.range.year", "Year" } };

constexpr LocalizedText kEmptyToday { "Mac", "sessions.mostBlocked.empty.today",
    "Nothing blocked yet today" };
constexpr LocalizedText kEmptyWeek { "Mac", "sessions.mostBlocked.empty.week",
    "Nothing blocked yet this week" };
constexpr LocalizedText kEmptyMonth { "Mac", "sessions.mostBlocked.empty.month",
    "Nothing blocked yet this month" };
constexpr LocalizedText kEmptyYear { "Mac", "sessions.mostBlocked.empty.year",
    "Nothing blocked yet this year" };

LocalizedText emptyTitle(LeaderboardRange range)
{
    switch (range) {
    case LeaderboardRange::today:
        return kEmptyToday;
    case LeaderboardRange::week:
        return kEmptyWeek;
    case LeaderboardRange::month:
        return kEmptyMonth;
    case LeaderboardRange::year:
        return kEmptyYear;
    }
    return kEmptyWeek;
}

} // namespace

const SelectorEntry& MostBlockedCardView::entryFor(LeaderboardRange range)
{
    switch (range) {
    case LeaderboardRange::today:
        return kToday;
    case LeaderboardRange::week:
        return kWeek;
    case LeaderboardRange::month:
        return kMonth;
    case LeaderboardRange::year:
        return kYear;
    }
    return kWeek;
}

MostBlockedCardView::MostBlockedCardView(SessionsViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(SessionsIds::mostBlockedCard);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, this);
    outer->addWidget(column);

    auto* header = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, column);
    header->addWidget(new ThemedLabel(SessionTexts::mostBlockedTitle, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single, header));
    header->addStretch();
    std::vector<SelectorEntry> entries;
    for (LeaderboardRange range : allLeaderboardRanges())
        entries.push_back(entryFor(range));
    m_selector = new SelectorView(entries, entryFor(m_viewModel.state().leaderboardRange), header);
    m_selector->setObjectName(SessionsIds::mostBlockedRange);
    m_selector->setFixedSize(kSelectorWidth, kSelectorHeight);
    connect(m_selector, &SelectorView::selectedEntryChanged, this, [this](const SelectorEntry& entry) {
        for (LeaderboardRange range : allLeaderboardRanges()) {
            if (entryFor(range) == entry)
                m_viewModel.setLeaderboardRange(range);
        }
    });
    header->addWidget(m_selector);
    column->addWidget(header);

    m_rows = new QWidget;
    m_rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); // the rows span the card
    auto* rowsLayout = new QVBoxLayout(m_rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    column->addWidget(new SettingsCardView(SessionTexts::mostBlockedCardTitle, std::nullopt, m_rows, column));

    connect(&m_viewModel, &SessionsViewModel::stateChanged, this, &MostBlockedCardView::render);
    render(m_viewModel.state());
}

void MostBlockedCardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_viewModel.setMostBlockedShown(true);
}

void MostBlockedCardView::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        m_viewModel.setMostBlockedShown(false);
    QWidget::hideEvent(event);
}

void MostBlockedCardView::render(const SessionsViewModel::State& state)
{
    {
        const QSignalBlocker blocker(m_selector);
        m_selector->setSelectedEntry(entryFor(state.leaderboardRange));
    }
    if (m_shown && m_shown->first == state.leaderboardRange && m_shown->second == state.topBlocked)
        return;
    m_shown = std::pair(state.leaderboardRange, state.topBlocked);
    auto* layout = static_cast<QVBoxLayout*>(m_rows->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<BlockedTotal>& totals = state.topBlocked;
    if (totals.isEmpty()) {
        layout->addWidget(new SettingsRowView(emptyTitle(state.leaderboardRange),
            SessionTexts::mostBlockedEmptySubtitle, false, nullptr, m_rows));
        return;
    }
    for (int i = 0; i < totals.size(); ++i) {
        const BlockedTotal& total = totals.at(i);
        const QIcon icon = total.target.kind == BlockedTotal::Target::Kind::app
            ? m_viewModel.appIcon(total.target.value)
            : QIcon();
        layout->addWidget(new BlockedTotalRowView(i + 1, total, i + 1 < totals.size(), icon, m_rows));
    }
}

} // namespace tarnwick
