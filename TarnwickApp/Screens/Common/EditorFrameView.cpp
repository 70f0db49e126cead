/*
 * Builds the shared editor frame once in the constructor, then changes it through the show
 * methods. User input travels outwards as signals: buttons, day toggles, group rows and keys emit,
 * and none of them alters what is displayed. With connectModel those signals reach the model,
 * whose published state goes to the editor's render method, which can pass it to showFrame to
 * update the widgets. Group rows are the one part rebuilt at run time, so their list and the
 * widgets in the column must stay in step.
 */
#include "TarnwickApp/Screens/Common/EditorFrameView.h"

#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/Common/AppGroupOptionView.h"
#include "TarnwickApp/Screens/Common/DayToggleView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// An upper limit, not a fixed height: a longer list scrolls inside it, so many groups do not push
// the buttons down.
constexpr int kGroupListHeight = 200;

} // namespace

EditorFrameView::EditorFrameView(const Ids& ids, const LocalizedText& groupHeading, QWidget* parent)
    : QWidget(parent)
    , m_ids(ids)
{
    setObjectName(ids.editor);
    setFixedWidth(popupWidth);
    auto* outer = new QVBoxLayout(this);
    const double pad = ThemePadding::standard().xxl;
    outer->setContentsMargins(qRound(pad), qRound(pad), qRound(pad), qRound(pad));
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    outer->addWidget(column);

    m_title = new ThemedLabel(QString(), FontStyleToken::titleSheet, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::wrap, column);
    m_title->setObjectName(ids.title);
    column->addWidget(m_title);

    m_groupSection = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, column);
    m_groupSection->addWidget(heading(groupHeading, m_groupSection));
    auto* scroll = new QScrollArea(m_groupSection);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area size the column to its viewport, so rows follow the available width;
    // the horizontal bar is switched off to match.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(kGroupListHeight);
    // Together with the same setting on the column inside, this lets the frame's own background
    // show behind the rows.
    scroll->viewport()->setAutoFillBackground(false);
    m_groups = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs);
    m_groups->setAutoFillBackground(false);
    // The column was made without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(m_groups);
    // Kept as a plain widget because it is later used just to show or hide the list, while the
    // heading and any line added to the section stay.
    m_groupList = scroll;
    m_groupSection->addWidget(scroll);
    m_groupSection->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(m_groupSection);

    // Created empty, and placed before the error line so that sections added later still appear
    // above it.
    m_body = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, column);
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(m_body);

    m_error = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.status.errorText),
        ThemedLabel::Lines::wrap, column);
    m_error->setObjectName(ids.errorLine);
    column->addWidget(m_error);

    auto* buttons = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
    m_delete = new ButtonView(ButtonLabels::delete_,
        { ThemeButtonVariant::tertiary, ThemeButtonSize::m, ThemeButtonRole::destructive }, buttons);
    m_delete->setObjectName(ids.deleteButton);
    auto* cancel = new ButtonView(
        ButtonLabels::cancel, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m }, buttons);
    cancel->setObjectName(ids.cancelButton);
    m_save = new ButtonView(
        ButtonLabels::save, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m }, buttons);
    m_save->setObjectName(ids.saveButton);
    buttons->addWidget(m_delete);
    // The stretch takes the free width between Delete and the other two, so Cancel and Save keep
    // their place when Delete is hidden.
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    // The full width, so Cancel and Save sit at the right edge.
    buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(buttons);
    connect(m_delete, &QAbstractButton::clicked, this, &EditorFrameView::deleteRequested);
    connect(cancel, &QAbstractButton::clicked, this, &EditorFrameView::cancelRequested);
    connect(m_save, &QAbstractButton::clicked, this, &EditorFrameView::saveRequested);
}

ThemedLabel* EditorFrameView::heading(const LocalizedText& text, QWidget* parent)
{
    return new ThemedLabel(text, FontStyleToken::bodyStrong, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, parent);
}

void EditorFrameView::addDaySection(const LocalizedText& title, const QString& toggleName)
{
    auto* section = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, m_body);
    section->addWidget(heading(title, section));
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::xs, section);
    for (qint64 day : orderedWeekdays()) {
        auto* toggle = new DayToggleView(day, row);
        toggle->setObjectName(toggleName);
        // The day is captured by value because the loop variable is gone by the time a click
        // arrives. The toggle itself is not switched; that waits for showWeekdays.
        connect(toggle, &QAbstractButton::clicked, this, [this, day] { Q_EMIT weekdayToggled(day); });
        row->addWidget(toggle);
        // Toggles are collected across calls, so showWeekdays updates the days of each section
        // added this way.
        m_days.append(toggle);
    }
    row->addStretch();
    section->addWidget(row);
    m_body->addWidget(section);
}

void EditorFrameView::showWeekdays(const QSet<qint64>& weekdays)
{
    for (DayToggleView* toggle : std::as_const(m_days))
        toggle->setOn(weekdays.contains(toggle->weekday()));
}

void EditorFrameView::showTitle(const LocalizedText& title)
{
    m_title->setSource(title);
}

void EditorFrameView::showGroups(
    const QList<AppGroup>& options, const std::optional<QUuid>& chosen, const IconProvider& iconFor)
{
    // Sizes are compared first, which keeps the index below valid for both lists. Order counts
    // too: the same groups in another order rebuild the rows.
    bool same = options.size() == m_groupViews.size();
    for (int i = 0; same && i < options.size(); ++i)
        same = options[i] == m_groupViews[i]->group();
    if (!same) {
        // Later: the click being handled may come from one of these rows.
        for (AppGroupOptionView* old : std::as_const(m_groupViews)) {
            // Deletion waits for the event loop, so without hiding, the old rows could still be
            // seen beside the new ones.
            old->hide();
            old->deleteLater();
        }
        m_groupViews.clear();
        for (const AppGroup& group : options) {
            // Starts unselected; the loop at the end sets the selection for new and kept rows
            // alike.
            auto* view = new AppGroupOptionView(group, false, iconFor, m_groups);
            view->setObjectName(m_ids.groupOption);
            // A copy, since the click comes after the caller's list may be gone.
            const QUuid id = group.id;
            connect(view, &QAbstractButton::clicked, this, [this, id] { Q_EMIT groupChosen(id); });
            m_groups->addWidget(view);
            m_groupViews.append(view);
        }
    }
    for (AppGroupOptionView* view : std::as_const(m_groupViews))
        view->setSelected(chosen == view->group().id);
}

void EditorFrameView::setGroupListVisible(bool visible)
{
    m_groupList->setVisible(visible);
}

void EditorFrameView::showError(const QString& error)
{
    m_error->setSource(error);
    // An empty message hides the label, so the line takes no room until there is something to say.
    m_error->setVisible(!error.isEmpty());
}

void EditorFrameView::showButtons(bool deletable, bool canSave)
{
    m_delete->setVisible(deletable);
    m_save->setEnabled(canSave);
}

void EditorFrameView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT cancelRequested();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key follows the same condition as the button. While Save is disabled the key is
        // still consumed, so a parent widget does not act on it.
        if (m_save->isEnabled())
            Q_EMIT saveRequested();
        return;
    }
    // Other keys go to the base class, which ignores them so that they can reach the parent.
    QWidget::keyPressEvent(event);
}

} // namespace tarnwick
