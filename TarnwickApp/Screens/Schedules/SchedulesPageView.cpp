/*
 * Shows the list of schedules and passes the user's actions on to the view model. The constructor
 * builds the fixed parts, then connects render() to the model's state changes and calls it once
 * for the state already there. render() updates the line about the next start every time, but
 * rebuilds the card's rows only when their content has changed. Signals from the rows go directly
 * to the model, whose next state brings the result back here.
 */
#include "TarnwickApp/Screens/Schedules/SchedulesPageView.h"

#include "TarnwickApp/Screens/Schedules/ScheduleRowView.h"
#include "TarnwickApp/Screens/Schedules/SchedulesIds.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

namespace tarnwick {
namespace {

constexpr LocalizedText kBannerTitle { "Mac", "schedules.banner.title", "Lock in on schedule" };
constexpr LocalizedText kBannerSubtitle { "Mac", "schedules.banner.subtitle",
    "A schedule starts a session for an app group on the days and at the times you pick, even if Tarnwick "
    "was "
    "closed. If your computer was asleep, it starts when it wakes, for the time that's left." };
constexpr LocalizedText kCardTitle { "Mac", "page.schedules.title", "Schedules" };
constexpr LocalizedText kEmptyTitle { "Mac", "schedules.empty.title", "No schedules yet" };
constexpr LocalizedText kEmptySubtitle { "Mac", "schedules.empty.subtitle",
    "Make one to lock an app group at the same time on chosen days." };
constexpr LocalizedText kEmptyNoGroups { "Mac", "schedules.empty.noGroups",
    "A schedule locks an app group. Make an app group first." };

} // namespace

SchedulesPageView::SchedulesPageView(SchedulesViewModel& viewModel, QWidget* parent)
    : CardListPage(SchedulesIds::page, parent)
    , m_viewModel(viewModel)
{
    connect(addBanner(kBannerTitle, kBannerSubtitle, ButtonLabels::newSchedule, SchedulesIds::newButton),
        &QAbstractButton::clicked, &m_viewModel, &SchedulesViewModel::addSchedule);
    m_nextLine = addNote(ImageResources::Icons::clock, TARNWICK_COLOUR(ds.brand.indigo), Qt::AlignVCenter,
        SchedulesIds::nextLine, &m_nextRow);
    addCard(kCardTitle);
    finishContent();

    connect(&m_viewModel, &SchedulesViewModel::stateChanged, this, &SchedulesPageView::render);
    render(m_viewModel.state());
}

void SchedulesPageView::render(const SchedulesViewModel::State& state)
{
    // The line is refreshed ahead of the early return below, because its wording can change while
    // the rows stay equal.
    m_nextRow->setVisible(!state.rows.isEmpty());
    m_nextLine->setSource(state.nextLine);

    // Keeping equal rows leaves their widgets, and so the keyboard focus, alone when only the line
    // changed. m_built covers the first call: a state with no rows and no groups equals the
    // members' initial values and would otherwise leave the card without its empty row.
    if (m_built && state.rows == m_shownRows && state.hasGroups == m_shownHasGroups)
        return;
    m_built = true;
    m_shownRows = state.rows;
    m_shownHasGroups = state.hasGroups;
    clearRows();
    if (state.rows.isEmpty()) {
        // Without an app group there is nothing to schedule yet, so the text points to that step
        // first.
        addEmptyRow(kEmptyTitle, state.hasGroups ? kEmptySubtitle : kEmptyNoGroups, SchedulesIds::emptyRow);
        return;
    }
    for (const SchedulesViewModel::Row& row : state.rows) {
        auto* view = new ScheduleRowView(row);
        connect(view, &ScheduleRowView::editRequested, &m_viewModel, &SchedulesViewModel::edit);
        connect(view, &ScheduleRowView::toggled, &m_viewModel, &SchedulesViewModel::setActive);
        // The button is handed over along with the row because it is the part the list's keys move
        // between.
        addRow(view, view->button());
    }
}

} // namespace tarnwick
