/*
 * Shows the list of time limits and keeps it in step with the model. The constructor builds the
 * fixed parts, and render() then fills in the browser warning and the rows for each new state.
 * User actions go straight from the banner button and the rows to the model, and their effect
 * comes back as another stateChanged. Showing and hiding the page is reported to the model as
 * well.
 */
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsPageView.h"

#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitRowView.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsIds.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QLocale>

namespace tarnwick {
namespace {

constexpr LocalizedText kBannerTitle { "Mac", "timeLimits.banner.title", "Some time, not a full lock" };
constexpr LocalizedText kBannerSubtitle { "Mac", "timeLimits.banner.subtitle",
    "A time limit gives an app group's apps and sites a set time each day. It counts while they're in front "
    "and "
    "you're at your computer, and closes them when the time's up." };
constexpr LocalizedText kNew { "Mac", "timeLimits.new", "New Time Limit" };
constexpr LocalizedText kCardTitle { "Mac", "page.timeLimits.title", "Time limits" };
constexpr LocalizedText kEmptyTitle { "Mac", "timeLimits.empty.title", "No time limits yet" };
constexpr LocalizedText kEmptySubtitle { "Mac", "timeLimits.empty.subtitle",
    "Make one to give an app group a set time each day." };
// Takes the place of the usual empty text when there is no group a limit could be made for.
constexpr LocalizedText kEmptyNoGroups { "Mac", "timeLimits.empty.noGroups",
    "A time limit counts a Block mode app group. Make an app group first." };
constexpr LocalizedText kRules { "Mac", "timeLimits.rules",
    "Less time, more days or Strict apply straight away. More time, fewer days, Soft, turning a limit off or "
    "deleting it apply from tomorrow, so a limit can't be undone the moment it bites. A new limit can be "
    "changed "
    "freely for its first 15 minutes." };

// Joins the names the way the wording's language does, so in English two names A and B read "A and
// B". The caller handles the empty list, for which the sentence would make no sense.
QString warningText(const QStringList& names)
{
    return localized("Mac", "timeLimits.unreadableBrowsers",
        "Tarnwick can't see which sites are open in %1, so time on limited sites there isn't counted. "
        "To count it, load the Tarnwick Browser Bridge extension there.")
        .arg(wordingLocale().createSeparatedList(names));
}

} // namespace

TimeLimitsPageView::TimeLimitsPageView(TimeLimitsViewModel& viewModel, QWidget* parent)
    : CardListPage(TimeLimitsIds::page, parent)
    , m_viewModel(viewModel)
{
    connect(addBanner(kBannerTitle, kBannerSubtitle, kNew, TimeLimitsIds::newButton),
        &QAbstractButton::clicked, &m_viewModel, &TimeLimitsViewModel::addLimit);
    // Both the label and the surrounding note are needed: render() changes the text of the one and
    // the visibility of the other. They have to be set before the first render() below.
    m_warningText = addNote(ImageResources::Icons::warning, TARNWICK_COLOUR(ds.status.errorText),
        Qt::AlignTop, TimeLimitsIds::browserWarning, &m_warning);
    addCard(kCardTitle);
    auto* rules = new ThemedLabel(kRules, FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, column());
    rules->setObjectName(TimeLimitsIds::rules);
    addText(rules);
    finishContent();

    connect(&m_viewModel, &TimeLimitsViewModel::stateChanged, this, &TimeLimitsPageView::render);
    // Draws the state the model already has, as the signal only tells of later changes.
    render(m_viewModel.state());
}

// The page passes itself along, so the model can tell it from other viewers such as the tray
// block, which reports its own visibility.
void TimeLimitsPageView::showEvent(QShowEvent* event)
{
    CardListPage::showEvent(event);
    m_viewModel.setShown(this, true);
}

void TimeLimitsPageView::hideEvent(QHideEvent* event)
{
    CardListPage::hideEvent(event);
    m_viewModel.setShown(this, false);
}

// Updates the warning on each call, but rebuilds the list only when something it shows has
// changed.
void TimeLimitsPageView::render(const TimeLimitsViewModel::State& state)
{
    // The browser names are not part of the comparison below, so the warning has to be handled
    // before the early return.
    m_warning->setVisible(!state.unreadableBrowserNames.isEmpty());
    m_warningText->setSource(
        state.unreadableBrowserNames.isEmpty() ? QString() : warningText(state.unreadableBrowserNames));

    // The model may report a state with the same rows, and the existing widgets then stay in
    // place. The group flag is compared too because it picks the text of the empty row. The built
    // flag gets the first call through when the list is empty.
    if (m_built && state.rows == m_shownRows && state.hasBlockModeGroups == m_shownHasGroups)
        return;
    m_built = true;
    m_shownRows = state.rows;
    m_shownHasGroups = state.hasBlockModeGroups;
    // Clearing comes before both branches, so neither the old rows nor the old empty row is left
    // beside the new content.
    clearRows();
    if (state.rows.isEmpty()) {
        addEmptyRow(
            kEmptyTitle, state.hasBlockModeGroups ? kEmptySubtitle : kEmptyNoGroups, TimeLimitsIds::emptyRow);
        return;
    }
    for (const TimeLimitsViewModel::Row& row : state.rows) {
        auto* view = new TimeLimitRowView(row);
        connect(view, &TimeLimitRowView::editRequested, &m_viewModel, &TimeLimitsViewModel::edit);
        connect(view, &TimeLimitRowView::toggled, &m_viewModel, &TimeLimitsViewModel::setActive);
        connect(view, &TimeLimitRowView::keepRequested, &m_viewModel, &TimeLimitsViewModel::keepAsIs);
        // The row's button is handed over separately because the list's keys move between these
        // buttons, not between whole rows.
        addRow(view, view->button());
    }
}

} // namespace tarnwick
