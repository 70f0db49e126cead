/*
 * Builds the scrolling time-limits page: a banner with the New button, a warning about browsers
 * whose sites can't be read, a card listing the limits, and the rules in words. The static parts
 * are made once in the constructor, while render redraws the warning and the list from the view
 * model's state. Clicks and row signals go straight to the view model, and what they change comes
 * back through stateChanged, so the page holds no limits of its own beyond a copy of the rows last
 * drawn. A timer also asks the view model to refresh at a fixed interval.
 */
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitsPageView.h"

#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "Tarnwick_Mac/Screens/Shell/PageBannerView.h"
#include "Tarnwick_Mac/Screens/Shell/SettingsCardView.h"
#include "Tarnwick_Mac/Screens/Shell/SettingsRowView.h"
#include "Tarnwick_Mac/Screens/Shell/ThemeIconView.h"
#include "Tarnwick_Mac/Screens/Shell/ThemedLabel.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitRowView.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitsIds.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QTimer>

namespace tarnwick {
namespace {

constexpr LocalizedText kBannerTitle { "Mac", "timeLimits.banner.title", "Some time, not a full lock" };
constexpr LocalizedText kBannerSubtitle { "Mac", "timeLimits.banner.subtitle",
    "A time limit gives an app group's apps and sites a set time each day. It counts while they're in front "
    "and "
    "you're at your Mac, and closes them when the time's up." };
constexpr LocalizedText kNew { "Mac", "timeLimits.new", "New Time Limit" };
// Shares its key and fallback text with the page title in timeLimitsPageEntry, so the two must be
// changed together.
constexpr LocalizedText kCardTitle { "Mac", "page.timeLimits.title", "Time limits" };
constexpr LocalizedText kEmptyTitle { "Mac", "timeLimits.empty.title", "No time limits yet" };
constexpr LocalizedText kEmptySubtitle { "Mac", "timeLimits.empty.subtitle",
    "Make one to give an app group a set time each day." };
constexpr LocalizedText kEmptyNoGroups { "Mac", "timeLimits.empty.noGroups",
    "A time limit counts a Block mode app group. Make an app group first." };
// The 15 minutes and the tomorrow rule are plain text here, not taken from the logic that applies
// them, so a change to either has to be made in this text too.
constexpr LocalizedText kRules { "Mac", "timeLimits.rules",
    "Less time, more days or Strict apply straight away. More time, fewer days, Soft, turning a limit off or "
    "deleting it apply from tomorrow, so a limit can't be undone the moment it bites. A new limit can be "
    "changed "
    "freely for its first 15 minutes." };
constexpr int kLimitsMaxWidth = 720;

// Puts the browser names into the sentence as a list in the style of the default locale: A, B and
// C become "A, B, and C" in US English. Callers pass at least one name, as an empty list would
// leave a gap in the sentence.
QString warningText(const QStringList& names)
{
    return localized("Mac", "timeLimits.unreadableBrowsers",
        "tarnwick can't see which sites are open in %1, so time on limited sites there isn't counted. "
        "Allow tarnwick in System Settings \u203A Privacy & Security \u203A Automation.")
        .arg(QLocale().createSeparatedList(names));
}

} // namespace

TimeLimitsPageView::TimeLimitsPageView(TimeLimitsViewModel& viewModel, QWidget* parent)
    : QScrollArea(parent)
    , m_viewModel(viewModel)
{
    setObjectName(TimeLimitsIds::page);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hiding the bar does not stop scrolling; the wheel and trackpad still move the page.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);

    auto* holder = new QWidget;
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, qRound(ThemePadding::standard().xxxl));
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, holder);
    column->setMaximumWidth(kLimitsMaxWidth);
    holderLayout->addWidget(column, 1, Qt::AlignTop);

    auto* newButton
        = new ButtonView(kNew, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
    newButton->setObjectName(TimeLimitsIds::newButton);
    connect(newButton, &QAbstractButton::clicked, &m_viewModel, &TimeLimitsViewModel::addLimit);
    column->addWidget(
        new PageBannerView(ImageResources::Icons::pobbi, kBannerTitle, kBannerSubtitle, { newButton }));

    auto* warning = new RowView(Qt::AlignTop, &ThemeSpacing::sm, column);
    warning->addWidget(new ThemeIconView(
        ImageResources::Icons::warning, &ThemeIconSizes::xs, TARNWICK_COLOUR(ds.status.errorText), warning));
    m_warningText = new ThemedLabel(QString(), FontStyleToken::bodySecondaryStrong,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, warning);
    m_warningText->setObjectName(TimeLimitsIds::browserWarning);
    warning->addWidget(m_warningText, 1);
    // The full width, so the warning wraps instead of being cut.
    warning->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_warning = warning;
    column->addWidget(warning);

    m_list = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(new SettingsCardView(kCardTitle, std::nullopt, m_list));

    auto* rules = new ThemedLabel(kRules, FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, column);
    rules->setObjectName(TimeLimitsIds::rules);
    column->addWidget(rules);
    // The holder has no parent until here, where the scroll area takes ownership of it. Its layout
    // must already be set by this point, or the content would not show.
    setWidget(holder);

    connect(&m_viewModel, &TimeLimitsViewModel::stateChanged, this, &TimeLimitsPageView::render);
    // Owned by the page, so it stops when the page is destroyed. Nothing here pauses it while the
    // page is hidden.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, &m_viewModel, &TimeLimitsViewModel::refresh);
    timer->start(refreshMs);
    render(m_viewModel.state());
}

void TimeLimitsPageView::render(const TimeLimitsViewModel::State& state)
{
    m_warning->setVisible(!state.unreadableBrowserNames.isEmpty());
    m_warningText->setSource(
        state.unreadableBrowserNames.isEmpty() ? QString() : warningText(state.unreadableBrowserNames));

    // The warning above is updated on every call, but the rows are rebuilt only on a real change,
    // so the timer's refreshes don't replace widgets in use. The group flag counts too: with no
    // rows before and after, the first Block mode app group still has to change the empty row's
    // subtitle from kEmptyNoGroups to kEmptySubtitle. m_built lets the first call through even if
    // the state equals the members' starting values.
    if (m_built && state.rows == m_shownRows && state.hasBlockModeGroups == m_shownHasGroups)
        return;
    m_built = true;
    m_shownRows = state.rows;
    m_shownHasGroups = state.hasBlockModeGroups;
    // Rows go later: one of them may be the sender of the change being drawn.
    for (QWidget* old : m_list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The old rows live on until the event loop deletes them, so they are hidden and taken out
        // of the layout now; otherwise they would show among the new ones. A second render before
        // that finds them again, which is harmless, as all three calls can be repeated.
        old->hide();
        m_list->boxLayout()->removeWidget(old);
        old->deleteLater();
    }
    if (state.rows.isEmpty()) {
        auto* empty = new SettingsRowView(
            kEmptyTitle, state.hasBlockModeGroups ? kEmptySubtitle : kEmptyNoGroups, false);
        empty->setObjectName(TimeLimitsIds::emptyRow);
        m_list->addWidget(empty);
        return;
    }
    for (const TimeLimitsViewModel::Row& row : state.rows) {
        auto* view = new TimeLimitRowView(row);
        // Each rebuild makes new row widgets, so they are connected again here; the old
        // connections go when the old rows are deleted.
        connect(view, &TimeLimitRowView::editRequested, &m_viewModel, &TimeLimitsViewModel::edit);
        connect(view, &TimeLimitRowView::toggled, &m_viewModel, &TimeLimitsViewModel::setActive);
        connect(view, &TimeLimitRowView::keepRequested, &m_viewModel, &TimeLimitsViewModel::keepAsIs);
        m_list->addWidget(view);
    }
}

} // namespace tarnwick
