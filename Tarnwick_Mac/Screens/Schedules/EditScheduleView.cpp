/*
 * Lays out the schedule editor as a column of sections and keeps them in step with an
 * EditScheduleViewModel. Control runs in a circle: a click or a changed time calls the view model,
 * its changed signal calls render(), and render() copies the current state back into the widgets.
 * The widgets are built once in the constructor, except for the group cards, which rebuildGroups()
 * replaces when the options differ. The view holds only a reference to the view model, which
 * therefore has to outlive it.
 */
#include "Tarnwick_Mac/Screens/Schedules/EditScheduleView.h"

#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "Tarnwick_Mac/Schedules/EditScheduleViewModel.h"
#include "Tarnwick_Mac/Schedules/ScheduleText.h"
#include "Tarnwick_Mac/Screens/Schedules/DayToggleView.h"
#include "Tarnwick_Mac/Screens/Schedules/GroupChoiceView.h"
#include "Tarnwick_Mac/Screens/Schedules/SchedulesIds.h"
#include "Tarnwick_Mac/Screens/Schedules/TimePillView.h"
#include "Tarnwick_Mac/Screens/Shell/ThemeIconView.h"
#include "Tarnwick_Mac/Screens/Shell/ThemedLabel.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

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
// Caps the group list alone, not the popup; a longer list scrolls within this height.
constexpr int kGroupListHeight = 200;

ThemedLabel* scheduleHeading(const LocalizedText& text, QWidget* parent)
{
    return new ThemedLabel(text, FontStyleToken::bodyStrong, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, parent);
}

} // namespace

EditScheduleView::EditScheduleView(EditScheduleViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(SchedulesIds::editor);
    setFixedWidth(popupWidth);
    auto* outer = new QVBoxLayout(this);
    const double pad = ThemePadding::standard().xxl;
    // Layout margins are whole pixels while the theme's padding is a double, hence the rounding.
    outer->setContentsMargins(qRound(pad), qRound(pad), qRound(pad), qRound(pad));
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    outer->addWidget(column);

    m_title = new ThemedLabel(kTitleNew, FontStyleToken::titleSheet, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::wrap, column);
    m_title->setObjectName(SchedulesIds::editorTitle);
    column->addWidget(m_title);

    auto* groupSection = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, column);
    groupSection->addWidget(scheduleHeading(kWhatToLock, groupSection));
    auto* scroll = new QScrollArea(groupSection);
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the list follow the viewport's width. With the horizontal bar switched off, a list
    // that kept its own larger width would be cut off with no way to scroll to the rest.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(kGroupListHeight);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget() below passes it to the scroll area, which then
    // owns and deletes it.
    m_groups = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs);
    m_groups->setAutoFillBackground(false);
    scroll->setWidget(m_groups);
    groupSection->addWidget(scroll);
    // The column aligns its children to the left, so the section asks for the full width to give
    // the cards room to spread.
    groupSection->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(groupSection);

    auto* daySection = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, column);
    daySection->addWidget(scheduleHeading(kDays, daySection));
    auto* dayRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::xs, daySection);
    for (qint64 day : orderedWeekdays()) {
        auto* toggle = new DayToggleView(day, dayRow);
        toggle->setObjectName(SchedulesIds::dayToggle);
        // The day is captured by value, so each toggle reports its own weekday. The click doesn't
        // set the toggle's look here; render() does that from the view model's set of weekdays.
        connect(
            toggle, &QAbstractButton::clicked, &m_viewModel, [this, day] { m_viewModel.toggleWeekday(day); });
        dayRow->addWidget(toggle);
        m_days.append(toggle);
    }
    dayRow->addStretch();
    daySection->addWidget(dayRow);
    column->addWidget(daySection);

    auto* timeSection = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, column);
    auto* timeRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, timeSection);
    timeRow->addWidget(scheduleHeading(kFrom, timeRow));
    m_start = new TimePillView(kStart.resolve(), usesTwelveHourClock(), timeRow);
    m_start->setObjectName(SchedulesIds::startPill);
    timeRow->addWidget(m_start);
    timeRow->addWidget(scheduleHeading(kTo, timeRow));
    m_end = new TimePillView(kEnd.resolve(), usesTwelveHourClock(), timeRow);
    m_end->setObjectName(SchedulesIds::endPill);
    timeRow->addWidget(m_end);
    timeRow->addStretch();
    timeSection->addWidget(timeRow);
    // Starts empty, like the next-start and error lines further down; render() supplies their
    // text.
    m_length = new ThemedLabel(QString(), FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, timeSection);
    m_length->setObjectName(SchedulesIds::lengthLine);
    timeSection->addWidget(m_length);
    column->addWidget(timeSection);
    // The pills write straight to the view model, and the length line is read back from it, so no
    // time arithmetic happens in this view.
    connect(m_start, &TimePillView::valueChanged, &m_viewModel, &EditScheduleViewModel::setStartMinute);
    connect(m_end, &TimePillView::valueChanged, &m_viewModel, &EditScheduleViewModel::setEndMinute);

    auto* nextRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
    nextRow->addWidget(new ThemeIconView(
        ImageResources::Icons::clock, &ThemeIconSizes::xs, TARNWICK_COLOUR(ds.brand.indigo), nextRow));
    m_nextLine = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, nextRow);
    m_nextLine->setObjectName(SchedulesIds::nextStartLine);
    // The stretch of 1 gives the text the spare width and pushes the skip button to the row's end.
    nextRow->addWidget(m_nextLine, 1);
    m_skip = new ButtonView(kSkip, { ThemeButtonVariant::tertiary, ThemeButtonSize::s }, nextRow);
    m_skip->setObjectName(SchedulesIds::skipButton);
    m_unskip = new ButtonView(kUnskip, { ThemeButtonVariant::tertiary, ThemeButtonSize::s }, nextRow);
    // Shares its object name with m_skip because render() shows at most one of the two. Code that
    // looks the button up by name has to check which one is visible.
    m_unskip->setObjectName(SchedulesIds::skipButton);
    nextRow->addWidget(m_skip);
    nextRow->addWidget(m_unskip);
    // Both buttons call the same toggle; they differ only in label, and the occurrence's isSkipped
    // picks the one on show.
    connect(
        m_skip, &QAbstractButton::clicked, &m_viewModel, &EditScheduleViewModel::toggleSkipNextOccurrence);
    connect(
        m_unskip, &QAbstractButton::clicked, &m_viewModel, &EditScheduleViewModel::toggleSkipNextOccurrence);
    m_nextRow = nextRow;
    column->addWidget(nextRow);

    m_error = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.status.errorText),
        ThemedLabel::Lines::wrap, column);
    m_error->setObjectName(SchedulesIds::errorLine);
    column->addWidget(m_error);

    auto* buttons = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
    m_delete = new ButtonView(ButtonLabels::delete_,
        { ThemeButtonVariant::tertiary, ThemeButtonSize::m, ThemeButtonRole::destructive }, buttons);
    m_delete->setObjectName(SchedulesIds::deleteButton);
    auto* cancel = new ButtonView(
        ButtonLabels::cancel, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m }, buttons);
    cancel->setObjectName(SchedulesIds::cancelButton);
    m_save = new ButtonView(
        ButtonLabels::save, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m }, buttons);
    m_save->setObjectName(SchedulesIds::saveButton);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    // The full width, so Cancel and Save sit at the right edge.
    buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(buttons);
    connect(m_delete, &QAbstractButton::clicked, &m_viewModel, &EditScheduleViewModel::remove);
    connect(cancel, &QAbstractButton::clicked, &m_viewModel, &EditScheduleViewModel::cancel);
    connect(m_save, &QAbstractButton::clicked, &m_viewModel, &EditScheduleViewModel::save);

    connect(&m_viewModel, &EditScheduleViewModel::changed, this, &EditScheduleView::render);
    // Has to stay last: render() writes through the widget pointers assigned above, and they hold
    // no valid value before that.
    render();
}

// Replaces the group cards only when the options differ from those on show in number, order or
// content. An ordinary change, such as a new start time, keeps the existing cards and with them
// their focus and hover state.
void EditScheduleView::rebuildGroups()
{
    const QList<AppGroup> options = m_viewModel.groupOptions();
    bool same = options.size() == m_groupViews.size();
    // The size comparison above guards the indexing here: with lists of unequal length the loop
    // never starts.
    for (int i = 0; same && i < options.size(); ++i)
        same = options[i] == m_groupViews[i]->group();
    if (same)
        return;
    for (GroupChoiceView* old : m_groupViews) {
        // This can run while one of these cards is still delivering its click, so deletion waits
        // for the event loop. Hiding the card at once keeps it from showing beside its replacement
        // until then.
        old->hide();
        old->deleteLater();
    }
    m_groupViews.clear();
    for (const AppGroup& group : options) {
        auto* view = new GroupChoiceView(group, m_groups);
        view->setObjectName(SchedulesIds::groupOption);
        // Copied because group refers into the local options list, which is gone by the time a
        // click arrives.
        const QUuid id = group.id;
        connect(view, &QAbstractButton::clicked, &m_viewModel, [this, id] { m_viewModel.setGroupId(id); });
        m_groups->addWidget(view);
        m_groupViews.append(view);
    }
}

// Writes the whole state each time instead of tracking what changed, so a new widget that mirrors
// the view model needs its update here.
void EditScheduleView::render()
{
    const bool isNew = m_viewModel.isNew();
    m_title->setSource(isNew ? kTitleNew : kTitle);
    // Comes before the selection loop because freshly built cards start out unselected.
    rebuildGroups();
    for (GroupChoiceView* view : m_groupViews)
        view->setSelected(m_viewModel.groupId() == view->group().id);
    for (DayToggleView* toggle : m_days)
        toggle->setOn(m_viewModel.weekdays().contains(toggle->weekday()));
    m_start->setValue(m_viewModel.startMinute());
    m_end->setValue(m_viewModel.endMinute());
    m_length->setSource(m_viewModel.lengthText());

    const auto next = m_viewModel.nextOccurrence();
    // Without a next occurrence the row and both buttons are hidden. With one whose isSkipped is
    // true, the row shows and only Don't Skip appears in it.
    m_nextRow->setVisible(next.has_value());
    m_nextLine->setSource(m_viewModel.nextText());
    m_skip->setVisible(next && !next->isSkipped);
    m_unskip->setVisible(next && next->isSkipped);

    const QString error = m_viewModel.errorText();
    m_error->setSource(error);
    m_error->setVisible(!error.isEmpty());
    // A new schedule isn't stored yet, so there is nothing to delete.
    m_delete->setVisible(!isNew);
    m_save->setEnabled(m_viewModel.canSave());
}

// Handles keys that the focused child leaves unhandled, which Qt passes up to its parents.
void EditScheduleView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        m_viewModel.cancel();
        return;
    }
    // Key_Return is the main key and Key_Enter the one on the keypad. The press is consumed even
    // when saving isn't possible, so it doesn't travel on to a parent widget. canSave() is asked
    // here because this path bypasses the Save button and its disabled state.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_viewModel.canSave())
            m_viewModel.save();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tarnwick
