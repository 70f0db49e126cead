/*
 * Builds the schedule editor's controls once and from then on only redraws them from the view
 * model's state. A change by the user goes from a pill or button straight to the view model, and
 * the new state comes back through render(), which the constructor connects and also calls once
 * itself. The view keeps no copy of the schedule. The surrounding frame, the day section and the
 * headings come from EditorFrameView.
 */
#include "TarnwickApp/Screens/Schedules/EditScheduleView.h"

#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/Schedules/SchedulesIds.h"
#include "TarnwickApp/Screens/Schedules/TimePillView.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QSignalBlocker>

namespace tarnwick {
namespace {

constexpr LocalizedText kTitleNew { "Mac", "schedules.edit.title.new", "New schedule" };
constexpr LocalizedText kTitle { "Mac", "schedules.edit.title", "Edit schedule" };
constexpr LocalizedText kWhatToLock { "Mac", "sessions.whatToLock", "What to lock" };
constexpr LocalizedText kDays { "Mac", "schedules.edit.days.title", "On" };
constexpr LocalizedText kFrom { "Mac", "schedules.edit.times.from", "From" };
constexpr LocalizedText kStart { "Mac", "schedules.edit.times.start", "Start time" };
constexpr LocalizedText kTo { "Mac", "schedules.edit.times.to", "To" };
constexpr LocalizedText kEnd { "Mac", "schedules.edit.times.end", "End time" };
constexpr LocalizedText kSkip { "Mac", "schedules.edit.next.skip", "Skip It" };
constexpr LocalizedText kUnskip { "Mac", "schedules.edit.next.unskip", "Don't Skip" };

} // namespace

EditScheduleView::EditScheduleView(EditScheduleViewModel& viewModel, QWidget* parent)
    : EditorFrameView(
        { SchedulesIds::editor, SchedulesIds::editorTitle, SchedulesIds::groupOption, SchedulesIds::errorLine,
            SchedulesIds::deleteButton, SchedulesIds::cancelButton, SchedulesIds::saveButton },
        kWhatToLock, parent)
    , m_viewModel(viewModel)
{
    ColumnView* column = body();

    addDaySection(kDays, SchedulesIds::dayToggle);

    auto* timeSection = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, column);
    auto* timeRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, timeSection);
    timeRow->addWidget(heading(kFrom, timeRow));
    // The pill takes its accessible name and its 12- or 24-hour form as plain values, so both stay
    // as they were when the editor was built.
    m_start = new TimePillView(kStart.resolve(), usesTwelveHourClock(), timeRow);
    m_start->setObjectName(SchedulesIds::startPill);
    timeRow->addWidget(m_start);
    timeRow->addWidget(heading(kTo, timeRow));
    m_end = new TimePillView(kEnd.resolve(), usesTwelveHourClock(), timeRow);
    m_end->setObjectName(SchedulesIds::endPill);
    timeRow->addWidget(m_end);
    timeRow->addStretch();
    timeSection->addWidget(timeRow);
    // Empty until the render() at the end of the constructor gives it the model's text.
    m_length = new ThemedLabel(QString(), FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, timeSection);
    m_length->setObjectName(SchedulesIds::lengthLine);
    timeSection->addWidget(m_length);
    column->addWidget(timeSection);
    connect(m_start, &TimePillView::valueChanged, &m_viewModel, &EditScheduleViewModel::setStartMinute);
    connect(m_end, &TimePillView::valueChanged, &m_viewModel, &EditScheduleViewModel::setEndMinute);

    auto* nextRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
    nextRow->addWidget(new ThemeIconView(
        ImageResources::Icons::clock, &ThemeIconSizes::xs, TARNWICK_COLOUR(ds.brand.indigo), nextRow));
    m_nextLine = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, nextRow);
    m_nextLine->setObjectName(SchedulesIds::nextStartLine);
    // The stretch factor gives the line all spare width, which keeps the buttons at the row's far
    // edge.
    nextRow->addWidget(m_nextLine, 1);
    m_skip = new ButtonView(kSkip, { ThemeButtonVariant::tertiary, ThemeButtonSize::s }, nextRow);
    m_skip->setObjectName(SchedulesIds::skipButton);
    m_unskip = new ButtonView(kUnskip, { ThemeButtonVariant::tertiary, ThemeButtonSize::s }, nextRow);
    // Both buttons carry the same object name. render() shows at most one of them, so a lookup by
    // this name has to check visibility as well.
    m_unskip->setObjectName(SchedulesIds::skipButton);
    nextRow->addWidget(m_skip);
    nextRow->addWidget(m_unskip);
    // Both buttons call the same toggle: the model knows whether the next start is skipped, and
    // the view only chooses which wording is on show.
    connect(
        m_skip, &QAbstractButton::clicked, &m_viewModel, &EditScheduleViewModel::toggleSkipNextOccurrence);
    connect(
        m_unskip, &QAbstractButton::clicked, &m_viewModel, &EditScheduleViewModel::toggleSkipNextOccurrence);
    m_nextRow = nextRow;
    column->addWidget(nextRow);

    connectModel(m_viewModel, this, &EditScheduleView::render);
    // Has to stay last, because render() uses the widget pointers set above and they have no value
    // before that.
    render(m_viewModel.state());
}

void EditScheduleView::render(const EditScheduleViewModel::State& state)
{
    showFrame(state, m_viewModel, kTitleNew, kTitle);
    {
        // Keeps a redraw from turning into an edit: no valueChanged from either pill reaches the
        // model's setters while the state's own values are being shown.
        const QSignalBlocker startBlocker(m_start);
        const QSignalBlocker endBlocker(m_end);
        m_start->setValue(state.startMinute);
        m_end->setValue(state.endMinute);
    }
    m_length->setSource(state.lengthText);

    const auto& next = state.nextOccurrence;
    // A state without a next occurrence hides the whole row, icon and buttons included.
    m_nextRow->setVisible(next.has_value());
    m_nextLine->setSource(state.nextText);
    // A next start that is skipped hides Skip It and shows Don't Skip, and one that is not skipped
    // does the reverse. The optional is tested first because isSkipped may only be read when there
    // is a value.
    m_skip->setVisible(next && !next->isSkipped);
    m_unskip->setVisible(next && next->isSkipped);
}

} // namespace tarnwick
