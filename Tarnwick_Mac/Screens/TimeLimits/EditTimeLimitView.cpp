/*
 * Builds the editor for one time limit and keeps it in step with its view model. The constructor
 * makes the fixed widgets once and connects them to view-model calls; after that the changed
 * signal leads to render(), which reads the whole state again. A choice therefore goes to the view
 * model first and comes back through render(), and the widgets are not a second source of truth.
 * Since render() also sets the controls that report choices, it has to do so without setting off
 * their signals.
 */
#include "Tarnwick_Mac/Screens/TimeLimits/EditTimeLimitView.h"

#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "Tarnwick_Mac/Calendar/FormattedDuration.h"
#include "Tarnwick_Mac/Schedules/ScheduleText.h"
#include "Tarnwick_Mac/Screens/Schedules/DayToggleView.h"
#include "Tarnwick_Mac/Screens/Schedules/GroupChoiceView.h"
#include "Tarnwick_Mac/Screens/Shell/ThemeIconView.h"
#include "Tarnwick_Mac/Screens/Shell/ThemedLabel.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitModeOption.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitsIds.h"
#include "Tarnwick_Mac/TimeLimits/EditTimeLimitViewModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kTitleNew { "Mac", "timeLimits.edit.title.new", "New time limit" };
constexpr LocalizedText kTitle { "Mac", "timeLimits.edit.title", "Edit time limit" };
constexpr LocalizedText kGroupTitle { "Mac", "timeLimits.edit.group.title", "What to limit" };
constexpr LocalizedText kGroupNone { "Mac", "timeLimits.edit.group.none",
    "Every Block mode app group already has a time limit." };
constexpr LocalizedText kAmount { "Mac", "timeLimits.edit.amount.title", "Time a day" };
constexpr LocalizedText kWeekendToggle { "Mac", "timeLimits.edit.weekend.toggle", "Different at Weekends" };
constexpr LocalizedText kWeekendTitle { "Mac", "timeLimits.edit.weekend.title", "Saturdays and Sundays" };
constexpr LocalizedText kDays { "Mac", "timeLimits.edit.days.title", "Counts on" };
constexpr LocalizedText kModeTitle { "Mac", "timeLimits.edit.mode.title", "When time's up" };
constexpr LocalizedText kFromTomorrow { "Mac", "timeLimits.edit.fromTomorrow",
    "Less time, more days or Strict apply now. More time, fewer days, Soft or deleting it apply from "
    "tomorrow." };
// A ceiling and not a fixed height: a longer list of groups scrolls, so it cannot push the buttons
// off the popup.
constexpr int kLimitGroupListHeight = 200;

ThemedLabel* limitHeading(const LocalizedText& text, QWidget* parent)
{
    return new ThemedLabel(text, FontStyleToken::bodyStrong, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, parent);
}

// Makes an empty box; fillPicker() gives it its entries on each render. The visible heading is a
// separate label, so its text is set as the accessible name too, and the size policy lets the
// width follow whatever entries are filled in later.
QComboBox* picker(const QString& name, const LocalizedText& label, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(label.resolve());
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

} // namespace

// Builds the sections from top to bottom. Whatever depends on the state is kept in a member and
// left for render() to fill, show or hide, so the texts and visibility set here are only starting
// values. The view model is held by reference and must outlive the view.
EditTimeLimitView::EditTimeLimitView(EditTimeLimitViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(TimeLimitsIds::editor);
    setFixedWidth(popupWidth);
    auto* outer = new QVBoxLayout(this);
    const double pad = ThemePadding::standard().xxl;
    outer->setContentsMargins(qRound(pad), qRound(pad), qRound(pad), qRound(pad));
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    outer->addWidget(column);

    m_title = new ThemedLabel(kTitleNew, FontStyleToken::titleSheet, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::wrap, column);
    m_title->setObjectName(TimeLimitsIds::editorTitle);
    column->addWidget(m_title);

    auto* groupSection = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, column);
    groupSection->addWidget(limitHeading(kGroupTitle, groupSection));
    auto* scroll = new QScrollArea(groupSection);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(kLimitGroupListHeight);
    // Lets the popup's own background show through behind the list.
    scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget() takes ownership of it.
    m_groups = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs);
    scroll->setWidget(m_groups);
    m_groupScroll = scroll;
    groupSection->addWidget(scroll);
    m_noGroups = new ThemedLabel(kGroupNone, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, groupSection);
    m_noGroups->setObjectName(TimeLimitsIds::noGroups);
    groupSection->addWidget(m_noGroups);
    column->addWidget(groupSection);

    auto* amountSection = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, column);
    auto* amountRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, amountSection);
    amountRow->addWidget(limitHeading(kAmount, amountRow));
    amountRow->addStretch();
    m_minutes = picker(TimeLimitsIds::minutesPicker, kAmount, amountRow);
    amountRow->addWidget(m_minutes);
    amountSection->addWidget(amountRow);
    m_weekendToggle = new QCheckBox(kWeekendToggle.resolve(), amountSection);
    m_weekendToggle->setObjectName(TimeLimitsIds::weekendToggle);
    m_weekendToggle->setFont(ThemeEnvironment::themeFor(this).typography.font(FontStyleToken::bodyDefault));
    amountSection->addWidget(m_weekendToggle);
    auto* weekendRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, amountSection);
    weekendRow->addWidget(new ThemedLabel(kWeekendTitle, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, weekendRow));
    weekendRow->addStretch();
    m_weekendMinutes = picker(TimeLimitsIds::weekendPicker, kWeekendTitle, weekendRow);
    weekendRow->addWidget(m_weekendMinutes);
    m_weekendRow = weekendRow;
    amountSection->addWidget(weekendRow);
    column->addWidget(amountSection);
    // activated is sent for a choice by the user and not when code sets the index, so refilling
    // the box in render() does not write back to the view model. The minutes are read from the
    // item's data, as its text is formatted for display.
    connect(m_minutes, &QComboBox::activated, this,
        [this](int index) { m_viewModel.setMinutes(m_minutes->itemData(index).toLongLong()); });
    connect(m_weekendMinutes, &QComboBox::activated, this,
        [this](int index) { m_viewModel.setWeekendMinutes(m_weekendMinutes->itemData(index).toLongLong()); });
    // Unlike activated above, toggled is also sent when code changes the box, which is why
    // render() blocks signals around setChecked().
    connect(
        m_weekendToggle, &QCheckBox::toggled, &m_viewModel, &EditTimeLimitViewModel::setHasWeekendMinutes);

    auto* daySection = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, column);
    daySection->addWidget(limitHeading(kDays, daySection));
    auto* dayRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::xs, daySection);
    // The order comes from orderedWeekdays(), while each toggle carries its own day value;
    // position in the row therefore means nothing to the view model.
    for (qint64 day : orderedWeekdays()) {
        auto* toggle = new DayToggleView(day, dayRow);
        toggle->setObjectName(TimeLimitsIds::dayToggle);
        // The day is captured by value, as the loop variable is gone by the time of a click. The
        // click only asks for a change: whether the day shows as on is set by render().
        connect(
            toggle, &QAbstractButton::clicked, &m_viewModel, [this, day] { m_viewModel.toggleWeekday(day); });
        dayRow->addWidget(toggle);
        m_days.append(toggle);
    }
    dayRow->addStretch();
    daySection->addWidget(dayRow);
    column->addWidget(daySection);

    auto* modeSection = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, column);
    modeSection->addWidget(limitHeading(kModeTitle, modeSection));
    for (TimeLimitMode mode : allTimeLimitModes) {
        auto* option = new TimeLimitModeOption(mode, modeSection);
        // Any mode other than soft gets the strict name, so a further mode would need a name of
        // its own here.
        option->setObjectName(
            mode == TimeLimitMode::soft ? TimeLimitsIds::softMode : TimeLimitsIds::strictMode);
        connect(option, &QAbstractButton::clicked, &m_viewModel, [this, mode] { m_viewModel.setMode(mode); });
        modeSection->addWidget(option);
        m_modes.append(option);
    }
    column->addWidget(modeSection);

    auto* notice = new RowView(Qt::AlignTop, &ThemeSpacing::sm, column);
    notice->setObjectName(TimeLimitsIds::fromTomorrow);
    notice->addWidget(new ThemeIconView(
        ImageResources::Icons::calendarLine, &ThemeIconSizes::xs, TARNWICK_COLOUR(ds.brand.indigo), notice));
    // The stretch factor of 1 gives the text the width left by the icon, so the long sentence
    // wraps within the popup.
    notice->addWidget(new ThemedLabel(kFromTomorrow, FontStyleToken::bodySecondary,
                          TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, notice),
        1);
    m_notice = notice;
    column->addWidget(notice);

    // Starts empty; render() sets the text and hides the line while there is no error, so it takes
    // no space.
    m_error = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.status.errorText),
        ThemedLabel::Lines::wrap, column);
    m_error->setObjectName(TimeLimitsIds::errorLine);
    column->addWidget(m_error);

    auto* buttons = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
    m_delete = new ButtonView(ButtonLabels::delete_,
        { ThemeButtonVariant::tertiary, ThemeButtonSize::m, ThemeButtonRole::destructive }, buttons);
    m_delete->setObjectName(TimeLimitsIds::deleteButton);
    auto* cancel = new ButtonView(
        ButtonLabels::cancel, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m }, buttons);
    cancel->setObjectName(TimeLimitsIds::cancelButton);
    m_save = new ButtonView(
        ButtonLabels::save, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m }, buttons);
    m_save->setObjectName(TimeLimitsIds::saveButton);
    buttons->addWidget(m_delete);
    // Pushes Cancel and Save to the right, where they stay whether or not Delete is shown.
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    column->addWidget(buttons);
    connect(m_delete, &QAbstractButton::clicked, &m_viewModel, &EditTimeLimitViewModel::remove);
    connect(cancel, &QAbstractButton::clicked, &m_viewModel, &EditTimeLimitViewModel::cancel);
    connect(m_save, &QAbstractButton::clicked, &m_viewModel, &EditTimeLimitViewModel::save);

    connect(&m_viewModel, &EditTimeLimitViewModel::changed, this, &EditTimeLimitView::render);
    // Must come last, since render() uses nearly all the members set above.
    render();
}

// Replaces the group choices only when the options differ from those shown, in number, order or
// content. render() runs after each change, even one of minutes, and rebuilding every time would
// lose keyboard focus in the list and throw away views for nothing.
void EditTimeLimitView::rebuildGroups()
{
    const QList<AppGroup> options = m_viewModel.groupOptions();
    // The size is compared first and also guards the loop: with three options and two views, same
    // is already false and m_groupViews[2] is never read.
    bool same = options.size() == m_groupViews.size();
    for (int i = 0; same && i < options.size(); ++i)
        same = options[i] == m_groupViews[i]->group();
    if (same)
        return;
    for (GroupChoiceView* old : m_groupViews) {
        // One of these views may be the sender of the click that led here, so it is deleted from
        // the event loop; hiding it keeps it from showing beside its replacement until then.
        old->hide();
        old->deleteLater();
    }
    m_groupViews.clear();
    for (const AppGroup& group : options) {
        auto* view = new GroupChoiceView(group, m_groups);
        view->setObjectName(TimeLimitsIds::groupOption);
        // Copied out because group refers into the local list, which is gone once this function
        // returns.
        const QUuid id = group.id;
        connect(view, &QAbstractButton::clicked, &m_viewModel, [this, id] { m_viewModel.setGroupId(id); });
        m_groups->addWidget(view);
        m_groupViews.append(view);
    }
}

// Refills the box from the view model's options and selects the entry whose data equals the given
// minutes. With options 30, 60 and 90, a selected value of 60 gives index 1. A value that is not
// among the options gives -1 from findData(), and the box then shows no choice.
void EditTimeLimitView::fillPicker(QComboBox* picker, qint64 selected)
{
    // clear() and the first added item move the current index, so signals are held back until the
    // final choice is set.
    const QSignalBlocker blocker(picker);
    picker->clear();
    for (qint64 minutes : m_viewModel.minuteOptions())
        picker->addItem(formattedDuration(int(minutes)), minutes);
    picker->setCurrentIndex(picker->findData(selected));
}

// Brings all the widgets in line with the view model. It can run at any time and as often as
// needed, because it sets each part from the current state and does not build on what was shown
// before.
void EditTimeLimitView::render()
{
    const bool isNew = m_viewModel.isNew();
    m_title->setSource(isNew ? kTitleNew : kTitle);
    // Comes before the lines below, which read m_groupViews to choose between the list and the
    // note and to mark the selected group.
    rebuildGroups();
    m_groupScroll->setVisible(!m_groupViews.isEmpty());
    m_noGroups->setVisible(m_groupViews.isEmpty());
    for (GroupChoiceView* view : m_groupViews)
        view->setSelected(m_viewModel.groupId() == view->group().id);

    fillPicker(m_minutes, m_viewModel.minutes());
    // Filled even while its row is hidden, so the right value is there as soon as the weekend
    // option is turned on.
    fillPicker(m_weekendMinutes, m_viewModel.weekendMinutes());
    {
        // setChecked() sends toggled when the value changes, which would call
        // setHasWeekendMinutes() from within a render. The inner scope ends the block straight
        // after, so clicks by the user are reported again.
        const QSignalBlocker blocker(m_weekendToggle);
        m_weekendToggle->setChecked(m_viewModel.hasWeekendMinutes());
    }
    m_weekendRow->setVisible(m_viewModel.hasWeekendMinutes());
    for (DayToggleView* toggle : m_days)
        toggle->setOn(m_viewModel.weekdays().contains(toggle->weekday()));
    for (TimeLimitModeOption* option : m_modes)
        option->setSelected(option->mode() == m_viewModel.mode());
    m_notice->setVisible(m_viewModel.changesWaitForTomorrow());

    const QString error = m_viewModel.errorText();
    m_error->setSource(error);
    m_error->setVisible(!error.isEmpty());
    // A new limit has nothing to delete yet.
    m_delete->setVisible(!isNew);
    m_save->setEnabled(m_viewModel.canSave());
}

// Gives the popup its keyboard shortcuts: Escape cancels, Return and the keypad's Enter save. Keys
// that a focused child handles itself do not arrive here.
void EditTimeLimitView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        m_viewModel.cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The disabled Save button does not stop the keyboard, so the same condition is checked
        // again.
        if (m_viewModel.canSave())
            m_viewModel.save();
        // Returns even when nothing was saved: the event stays accepted and does not travel on to
        // the parent widget.
        return;
    }
    // The base class ignores keys it does not use, which lets them go on to the parent.
    QWidget::keyPressEvent(event);
}

} // namespace tarnwick
