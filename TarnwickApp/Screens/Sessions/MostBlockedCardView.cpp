/*
 * Builds the most-blocked card: a title with a range picker above a card of ranked rows, kept in
 * step with the view model's state. A choice in the selector goes to the model as a
 * LeaderboardRange; the rows are filled only in render, which runs once at construction and then
 * on each stateChanged. Show and hide events tell the model whether the card is on screen. A
 * helper widget places the title and the selector itself and switches between one line and two by
 * the width it gets.
 */
#include "TarnwickApp/Screens/Sessions/MostBlockedCardView.h"

#include "TarnwickApp/Screens/Sessions/BlockedTotalRowView.h"
#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickDesign/Components/CardEdge.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace tarnwick {
namespace {

// The selector grows no wider than this; with less room it first narrows toward its own minimum,
// and only then does the header stack.
constexpr int kSelectorWidth = 400;
constexpr int kSelectorHeight = 36;

// The title and the range side by side across the card below (from where its face starts to where it
// ends), the range at the end and as wide as it may be; where the two do not fit, the range goes under the
// title. The title is never the one cut. It tells the layouts above it how tall each width makes it.
class RangeHeader final : public QWidget
{
public:
    RangeHeader(ThemedLabel* title, SelectorView* selector, QWidget* parent)
        : QWidget(parent)
        , m_row(new RowView(Qt::AlignVCenter, &ThemeSpacing::md, this))
        , m_title(title)
        , m_selector(selector)
    {
        // No layout of its own: a layout would answer the height for a width in its place.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        CardEdge::align(m_row);
        title->setParent(m_row);
        selector->setParent(m_row);
        m_row->addWidget(title);
        m_row->addWidget(selector);
        // Its width, or a title worded again in another language, may change which arrangement fits.
        m_row->installEventFilter(this);
    }

    bool hasHeightForWidth() const override { return true; }

    // The selector's minimumHeight is 36 here, because the card calls setFixedHeight before it
    // builds the header. With a title 28 high and a spacing of 12, one line needs max(28, 36) = 36
    // and two lines need 28 + 12 + 36 = 76, plus the margins. This must use the same stacksAt test
    // as arrange, or the height reserved would not match the arrangement shown.
    int heightForWidth(int width) const override
    {
        const QMargins margins = m_row->contentsMargins();
        const int title = m_title->sizeHint().height();
        const int range = m_selector->minimumHeight();
        return margins.top() + margins.bottom()
            + (stacksAt(width) ? title + spacing() + range : std::max(title, range));
    }

    QSize sizeHint() const override
    {
        const QMargins margins = m_row->contentsMargins();
        const int width
            = margins.left() + margins.right() + m_title->sizeHint().width() + spacing() + kSelectorWidth;
        return { width, heightForWidth(width) };
    }

    // The narrowest width is that of the stacked form, where the wider of the two parts decides.
    QSize minimumSizeHint() const override
    {
        const QMargins margins = m_row->contentsMargins();
        const int width = margins.left() + margins.right()
            + std::max(m_title->minimumSizeHint().width(), m_selector->minimumSizeHint().width());
        return { width, heightForWidth(width) };
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // With no layout on this widget the row has to be sized by hand. The row's own resize then
        // reaches eventFilter, which calls arrange.
        m_row->setGeometry(rect());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_row && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
            // Changes made by arrange can bring another LayoutRequest, but this settles:
            // setDirection and setMaximumWidth do nothing when the value stays the same.
            arrange();
            // A title worded again asks the layouts above for its new width and height.
            if (event->type() == QEvent::LayoutRequest)
                updateGeometry();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    int spacing() const { return m_row->boxLayout()->spacing(); }
    int room(int width) const
    {
        const QMargins margins = m_row->contentsMargins();
        return width - margins.left() - margins.right();
    }
    int titleSide() const { return m_title->sizeHint().width() + spacing(); }
    // Measures the title at its full width and the selector at its minimum. With a title of 150, a
    // spacing of 12 and a selector minimum of 240, a room of 402 still fits on one line and 401
    // stacks.
    bool stacksAt(int width) const
    {
        return room(width) < titleSide() + m_selector->minimumSizeHint().width();
    }

    void arrange()
    {
        const bool stacked = stacksAt(m_row->width());
        m_row->boxLayout()->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        const int room = this->room(m_row->width());
        // With a title of 150 and a spacing of 12, a room of 600 leaves 438, capped to 400, and a
        // room of 500 leaves 338. Stacked, the selector may use the whole room up to the same cap.
        // The outer max keeps the width from going negative when the margins are larger than the
        // row.
        m_selector->setMaximumWidth(
            std::max(0, std::min(kSelectorWidth, stacked ? room : room - titleSide())));
    }

    RowView* m_row;
    ThemedLabel* m_title;
    SelectorView* m_selector;
};

// These entries live as long as the program, which lets entryFor hand out references to them. They
// must stay different from one another, since a selection is turned back into a range by comparing
// entries.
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
    // Reached only for a value outside the four cases. Week is also the fallback in entryFor, so
    // the picker and the empty text agree.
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

    auto* title = new ThemedLabel(SessionTexts::mostBlockedTitle, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single);
    std::vector<SelectorEntry> entries;
    for (LeaderboardRange range : allLeaderboardRanges())
        entries.push_back(entryFor(range));
    m_selector = new SelectorView(entries, entryFor(m_viewModel.state().leaderboardRange));
    m_selector->setObjectName(SessionsIds::mostBlockedRange);
    m_selector->setFixedHeight(kSelectorHeight);
    // The signal carries an entry and not a range, so the range is found by comparing with the
    // entry of each one. An entry that matches none leaves the model alone.
    connect(m_selector, &SelectorView::selectedEntryChanged, this, [this](const SelectorEntry& entry) {
        for (LeaderboardRange range : allLeaderboardRanges()) {
            if (entryFor(range) == entry)
                m_viewModel.setLeaderboardRange(range);
        }
    });
    column->addWidget(new RangeHeader(title, m_selector, column));

    m_rows = new QWidget;
    m_rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); // the rows span the card
    auto* rowsLayout = new QVBoxLayout(m_rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    column->addWidget(new SettingsCardView(SessionTexts::mostBlockedCardTitle, std::nullopt, m_rows, column));

    connect(&m_viewModel, &SessionsViewModel::stateChanged, this, &MostBlockedCardView::render);
    // The connection reports only later changes, so the present state is drawn here. The selector
    // and m_rows must exist by now.
    render(m_viewModel.state());
}

void MostBlockedCardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a window is minimised or restored.
    // Both handlers skip them, so a minimised window still counts as showing the card.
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
        // Keeps a selection set from the state from coming back through selectedEntryChanged as if
        // the user had picked it. The braces end the block as soon as the entry is set.
        const QSignalBlocker blocker(m_selector);
        m_selector->setSelectedEntry(entryFor(state.leaderboardRange));
    }
    // m_shown is empty before the first render, so that call builds the rows even when the list is
    // empty.
    if (m_shown && m_shown->first == state.leaderboardRange && m_shown->second == state.topBlocked)
        return;
    m_shown = std::pair(state.leaderboardRange, state.topBlocked);
    auto* layout = static_cast<QVBoxLayout*>(m_rows->layout());
    // takeAt hands over the layout item, and deleting an item does not delete its widget, so both
    // are deleted, the widget first while the item can still name it.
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
        // Ranks count from 1, and the flag is true for each row but the last: three totals give 1
        // true, 2 true, 3 false.
        layout->addWidget(new BlockedTotalRowView(i + 1, total, i + 1 < totals.size(), icon, m_rows));
    }
}

} // namespace tarnwick
