/*
 * Builds the editor's widgets once and from then on only updates them from the view model's state.
 * Input travels one way: a picker, the checkbox or a mode option calls a setter on the view model.
 * The result comes back through connectModel() to render(), which writes the state into the
 * widgets. Because render() also changes widgets that report to the view model, it has to keep its
 * own changes from being sent back as input.
 */
#include "TarnwickApp/Screens/TimeLimits/EditTimeLimitView.h"

#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitModeOption.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsIds.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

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

// Makes an empty combo box; its items come later from fillPicker(). The visible label is a
// separate widget, so the same text is also set as the accessible name.
QComboBox* picker(const QString& name, const LocalizedText& label, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(label.resolve());
    // Lets the box change width when fillPicker() replaces the items with longer or shorter texts.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

} // namespace

EditTimeLimitView::EditTimeLimitView(EditTimeLimitViewModel& viewModel, QWidget* parent)
    : EditorFrameView({ TimeLimitsIds::editor, TimeLimitsIds::editorTitle, TimeLimitsIds::groupOption,
                          TimeLimitsIds::errorLine, TimeLimitsIds::deleteButton, TimeLimitsIds::cancelButton,
                          TimeLimitsIds::saveButton },
        kGroupTitle, parent)
    , m_viewModel(viewModel)
{
    // Sits in the group section beside the list of groups; render() shows one or the other, never
    // both.
    m_noGroups = new ThemedLabel(kGroupNone, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, groupSection());
    m_noGroups->setObjectName(TimeLimitsIds::noGroups);
    groupSection()->addWidget(m_noGroups);
    ColumnView* column = body();

    auto* amountSection = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, column);
    auto* amountRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, amountSection);
    amountRow->addWidget(heading(kAmount, amountRow));
    amountRow->addStretch();
    m_minutes = picker(TimeLimitsIds::minutesPicker, kAmount, amountRow);
    amountRow->addWidget(m_minutes);
    amountSection->addWidget(amountRow);
    m_weekendToggle = new QCheckBox(amountSection);
    applyInEachLanguage(
        m_weekendToggle, [toggle = m_weekendToggle] { toggle->setText(kWeekendToggle.resolve()); });
    m_weekendToggle->setObjectName(TimeLimitsIds::weekendToggle);
    m_weekendToggle->setFont(ThemeEnvironment::themeFor(this).typography.font(FontStyleToken::bodyDefault));
    amountSection->addWidget(m_weekendToggle);
    auto* weekendRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, amountSection);
    weekendRow->addWidget(new ThemedLabel(kWeekendTitle, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, weekendRow));
    weekendRow->addStretch();
    m_weekendMinutes = picker(TimeLimitsIds::weekendPicker, kWeekendTitle, weekendRow);
    weekendRow->addWidget(m_weekendMinutes);
    // Kept as a member so that render() can hide the weekend label and picker together.
    m_weekendRow = weekendRow;
    amountSection->addWidget(weekendRow);
    amountSection->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(amountSection);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
    // filling the picker never writes to the view model. The minutes come from the item's data,
    // not from its index or its text.
    connect(m_minutes, &QComboBox::activated, this,
        [this](int index) { m_viewModel.setMinutes(m_minutes->itemData(index).toLongLong()); });
    connect(m_weekendMinutes, &QComboBox::activated, this,
        [this](int index) { m_viewModel.setWeekendMinutes(m_weekendMinutes->itemData(index).toLongLong()); });
    // Unlike activated, toggled also fires when code changes the box, which is why render() blocks
    // the signal around setChecked().
    connect(
        m_weekendToggle, &QCheckBox::toggled, &m_viewModel, &EditTimeLimitViewModel::setHasWeekendMinutes);

    addDaySection(kDays, TimeLimitsIds::dayToggle);

    auto* modeSection = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, column);
    modeSection->addWidget(heading(kModeTitle, modeSection));
    // The options follow the order of allTimeLimitModes, and each click handler captures its own
    // copy of the mode.
    for (TimeLimitMode mode : allTimeLimitModes) {
        auto* option = new TimeLimitModeOption(mode, modeSection);
        // A mode other than soft gets the strict name, so a third mode would need a name of its
        // own here.
        option->setObjectName(
            mode == TimeLimitMode::soft ? TimeLimitsIds::softMode : TimeLimitsIds::strictMode);
        // A click only tells the view model; the option's selected look changes when render() runs
        // with the new state.
        connect(option, &QAbstractButton::clicked, &m_viewModel, [this, mode] { m_viewModel.setMode(mode); });
        modeSection->addWidget(option);
        m_modes.append(option);
    }
    // The sections span the editor, so their wrapped lines are measured at the width they get.
    modeSection->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(modeSection);

    auto* notice = new RowView(Qt::AlignTop, &ThemeSpacing::sm, column);
    notice->setObjectName(TimeLimitsIds::fromTomorrow);
    notice->addWidget(new ThemeIconView(
        ImageResources::Icons::calendarLine, &ThemeIconSizes::xs, TARNWICK_COLOUR(ds.text.link), notice));
    notice->addWidget(new ThemedLabel(kFromTomorrow, FontStyleToken::bodySecondary,
                          TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, notice),
        1);
    m_notice = notice;
    notice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(notice);

    connectModel(m_viewModel, this, &EditTimeLimitView::render);
    // The first render has to come after the widgets are built, since render() uses their pointers
    // without checking them.
    render(m_viewModel.state());
}

// Replaces the picker's items and selects by value. With options 15, 30 and 60 and a selected
// value of 30, findData() returns 1. For a value not among the options it returns -1, which leaves
// the picker with no current item.
void EditTimeLimitView::fillPicker(
    QComboBox* picker, const EditTimeLimitViewModel::State& state, qint64 selected)
{
    // Clearing and refilling moves the current index, as the first item added becomes current; the
    // blocker hides these passing steps from listeners.
    const QSignalBlocker blocker(picker);
    picker->clear();
    // The options set the number of items. If there are fewer texts than options, value() gives an
    // empty text for the rest, where at() would go out of range.
    for (qsizetype i = 0; i < state.minuteOptions.size(); ++i)
        picker->addItem(state.minuteOptionTexts.value(i), state.minuteOptions.at(i));
    picker->setCurrentIndex(picker->findData(selected));
}

void EditTimeLimitView::render(const EditTimeLimitViewModel::State& state)
{
    // The frame takes the new state first, and only then are the group rows asked about.
    showFrame(state, m_viewModel, kTitleNew, kTitle);
    setGroupListVisible(hasGroupRows());
    m_noGroups->setVisible(!hasGroupRows());

    // Both pickers offer the same options. The weekend one is filled even while its row is hidden,
    // so it already shows the right value when the row appears.
    fillPicker(m_minutes, state, state.minutes);
    fillPicker(m_weekendMinutes, state, state.weekendMinutes);
    {
        // Without the blocker, a changed check state would call setHasWeekendMinutes() in the
        // middle of rendering. The braces end the blocking straight after the change.
        const QSignalBlocker blocker(m_weekendToggle);
        m_weekendToggle->setChecked(state.hasWeekendMinutes);
    }
    m_weekendRow->setVisible(state.hasWeekendMinutes);
    // Selection is worked out from the state for each option, so choosing one mode also clears the
    // other.
    for (TimeLimitModeOption* option : m_modes)
        option->setSelected(option->mode() == state.mode);
    m_notice->setVisible(state.changesWaitForTomorrow);
}

} // namespace tarnwick
