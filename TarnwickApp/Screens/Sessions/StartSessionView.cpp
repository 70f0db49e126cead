/*
 * Builds the start-session popup and keeps it matched to its view model. Two blocks are made once,
 * the chooser and the no-groups prompt, and `render` shows one of them depending on whether the
 * state holds groups. Clicks and keys change nothing here directly: they call the view model,
 * whose `stateChanged` runs `render`, which writes the state back into the widgets. Both blocks
 * must exist before the first `render`, because it touches widgets of each. Group rows are the one
 * part rebuilt later, when the groups or the language change.
 */
#include "TarnwickApp/Screens/Sessions/StartSessionView.h"

#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Screens/Common/AppGroupOptionView.h"
#include "TarnwickApp/Screens/Sessions/LengthPresetButton.h"
#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/Switch.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

using Length = StartSessionViewModel::Length;

// The ids are what the selector's change handler compares, so the two must stay different. An
// entry whose id is not the timed one is taken as until unlocked.
const SelectorEntry kTimedEntry { 0, std::nullopt, SessionTexts::lengthTimed };
const SelectorEntry kUntilUnlockedEntry { 1, std::nullopt, SessionTexts::lengthUntilUnlocked };
constexpr int kStartSelectorHeight = 40;

ThemedLabel* heading(const LocalizedText& text, QWidget* parent)
{
    return new ThemedLabel(text, FontStyleToken::bodyStrong, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, parent);
}

// Made once for each block, so two buttons carry the same object name; only one block is shown at
// a time, and a lookup by name has to allow for the hidden one. The caller connects the click and
// places the button.
ButtonView* cancelButton(QWidget* parent)
{
    auto* button = new ButtonView(
        ButtonLabels::cancel, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m }, parent);
    button->setObjectName(SessionsIds::startCancel);
    return button;
}

} // namespace

StartSessionView::StartSessionView(StartSessionViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(SessionsIds::startSessionView);
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(popupWidth);
    // Becomes this widget's `layout()`, which `applyTheme` uses for the margins, so it has to be
    // in place before that call.
    auto* outer = new QVBoxLayout(this);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    outer->addWidget(column);
    column->addWidget(new ThemedLabel(SessionTexts::startTitle, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, column));
    m_chooser = buildChooser();
    m_noGroups = buildNoGroups();
    column->addWidget(m_chooser);
    column->addWidget(m_noGroups);

    // Connected only after both blocks are built, since `render` uses their widgets without null
    // checks. The direct `render` call below supplies the first state, as the signal only tells of
    // later ones.
    connect(&m_viewModel, &StartSessionViewModel::stateChanged, this, &StartSessionView::render);
    applyTheme();
    render();
}

// Creates the widgets with placeholder contents and wires them to the view model; selection, goal
// text, error and enabled states are left to `render`. The order of the `addWidget` calls is the
// order on screen.
QWidget* StartSessionView::buildChooser()
{
    auto* chooser = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    chooser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* what = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, chooser);
    what->addWidget(heading(SessionTexts::whatToLock, what));
    m_list = new QScrollArea(what);
    m_list->setObjectName(SessionsIds::groupList);
    m_list->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which is why the rows need no horizontal scroll
    // bar. The Fixed vertical policy below leaves the height to `rebuildRows`.
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_list->viewport()->setAutoFillBackground(false);
    // `rebuildRows` casts this back to `ColumnView` and counts its gaps with the same `xs`
    // spacing; change the type or the spacing in both places. It has no parent here because
    // `setWidget` hands it to the scroll area.
    m_listContent = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs);
    m_listContent->setAutoFillBackground(false);
    m_list->setWidget(m_listContent);
    what->addWidget(m_list);
    // The list spans the popup: a scroll area asks only for the width its rows had when it was made.
    what->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    chooser->addWidget(what);

    auto* howLong = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm, chooser);
    howLong->addWidget(heading(SessionTexts::lengthTitle, howLong));
    m_lengthSelector = SelectorView::twoEntries(kTimedEntry, kUntilUnlockedEntry, kTimedEntry, howLong);
    m_lengthSelector->setObjectName(SessionsIds::lengthSelector);
    m_lengthSelector->setFixedHeight(kStartSelectorHeight);
    // Carries the user's choice to the view model. `render` sets the same selector from the state
    // with its signals blocked, so this handler does not run for changes that came from the state.
    connect(m_lengthSelector, &SelectorView::selectedEntryChanged, this, [this](const SelectorEntry& entry) {
        m_viewModel.setLength(entry.id == kTimedEntry.id ? Length::timed : Length::untilUnlocked);
    });
    howLong->addWidget(m_lengthSelector);

    auto* timedPart = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm, howLong);
    // The member is a plain `QWidget` used to show and hide the part as a whole; the local keeps
    // the `ColumnView` type that adding children needs.
    m_timedPart = timedPart;
    auto* presets = new RowView(Qt::AlignVCenter, &ThemeSpacing::xs, timedPart);
    // Each chip captures its own minutes by value, as the loop variable is gone by the time it is
    // clicked. A chip does not mark itself: `render` selects the one whose minutes equal the goal.
    for (int minutes : StartSessionViewModel::presetLengths) {
        auto* chip = new LengthPresetButton(minutes, false, presets);
        connect(
            chip, &QAbstractButton::clicked, this, [this, minutes] { m_viewModel.setGoalMinutes(minutes); });
        presets->addWidget(chip);
        m_presets.append(chip);
    }
    presets->addStretch();
    timedPart->addWidget(presets);
    auto* stepper = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, timedPart);
    m_stepDown = new ButtonView(
        QStringLiteral("\u2212"), { ThemeButtonVariant::secondary, ThemeButtonSize::s }, stepper);
    m_stepDown->setObjectName(SessionsIds::goalStepDown);
    m_goalLabel = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, stepper);
    m_goalLabel->setObjectName(SessionsIds::goalLabel);
    m_stepUp
        = new ButtonView(QStringLiteral("+"), { ThemeButtonVariant::secondary, ThemeButtonSize::s }, stepper);
    m_stepUp->setObjectName(SessionsIds::goalStepUp);
    // Both steps start from the goal in the state at the moment of the click, so a preset chosen
    // in between is counted from. The result is passed on without clamping here; `render` disables
    // a button once its limit is reached.
    connect(m_stepDown, &QAbstractButton::clicked, this, [this] {
        m_viewModel.setGoalMinutes(m_viewModel.state().goalMinutes - StartSessionViewModel::goalStepMinutes);
    });
    connect(m_stepUp, &QAbstractButton::clicked, this, [this] {
        m_viewModel.setGoalMinutes(m_viewModel.state().goalMinutes + StartSessionViewModel::goalStepMinutes);
    });
    stepper->addWidget(m_stepDown);
    stepper->addWidget(m_goalLabel);
    stepper->addWidget(m_stepUp);
    stepper->addStretch();
    timedPart->addWidget(stepper);
    howLong->addWidget(m_timedPart);
    m_untilUnlockedNote = new ThemedLabel(SessionTexts::untilUnlockedSubtitle, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, howLong);
    m_untilUnlockedNote->setObjectName(SessionsIds::untilUnlockedNote);
    howLong->addWidget(m_untilUnlockedNote);
    // The length choice spans the popup, so a longer label (Spanish) is not cut.
    howLong->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    chooser->addWidget(howLong);

    auto* strictRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, chooser);
    m_strictRow = strictRow;
    auto* strictTexts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, strictRow);
    strictTexts->addWidget(heading(SessionTexts::strictTitle, strictTexts));
    strictTexts->addWidget(new ThemedLabel(SessionTexts::strictSubtitle, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, strictTexts));
    // The stretch gives the texts all the width the switch leaves, which pushes the switch to the
    // right edge.
    strictRow->addWidget(strictTexts, 1);
    strictRow->boxLayout()->addSpacing(8);
    m_strictSwitch = new Switch(SessionTexts::strictTitle.resolve(), Switch::Size::regular, strictRow);
    m_strictSwitch->setObjectName(SessionsIds::strictSwitch);
    // `toggled` also fires when code calls `setChecked`, unlike `clicked`, so `render` has to
    // block the switch's signals while it copies the state in.
    connect(m_strictSwitch, &QAbstractButton::toggled, this, [this](bool on) { m_viewModel.setStrict(on); });
    strictRow->addWidget(m_strictSwitch);
    // Across the popup, so the wrapped note is measured at the width it is drawn at.
    strictRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    chooser->addWidget(m_strictRow);

    m_error = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.status.errorText),
        ThemedLabel::Lines::wrap, chooser);
    m_error->setObjectName(SessionsIds::startError);
    chooser->addWidget(m_error);

    auto* buttons = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, chooser);
    // Across the whole popup, so the buttons sit at its right edge.
    buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addStretch();
    auto* cancel = cancelButton(buttons);
    connect(cancel, &QAbstractButton::clicked, &m_viewModel, &StartSessionViewModel::close);
    buttons->addWidget(cancel);
    m_start = new ButtonView(m_viewModel.startButtonText(),
        { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m }, buttons);
    m_start->setObjectName(SessionsIds::startButton);
    connect(m_start, &QAbstractButton::clicked, &m_viewModel, &StartSessionViewModel::start);
    buttons->addWidget(m_start);
    chooser->addWidget(buttons);
    return chooser;
}

// The block for an empty group list. It has its own cancel button because the chooser's one is
// hidden along with the chooser, and its main button leads to creating a group instead of
// starting.
QWidget* StartSessionView::buildNoGroups()
{
    auto* block = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, this);
    auto* prompt = new ThemedLabel(SessionTexts::noGroups, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, block);
    prompt->setObjectName(SessionsIds::noGroupsText);
    block->addWidget(prompt);
    auto* buttons = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, block);
    buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addStretch();
    auto* cancel = cancelButton(buttons);
    connect(cancel, &QAbstractButton::clicked, &m_viewModel, &StartSessionViewModel::close);
    buttons->addWidget(cancel);
    m_createGroup = new ButtonView(SessionTexts::createGroup,
        { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m }, buttons);
    m_createGroup->setObjectName(SessionsIds::createGroupButton);
    connect(m_createGroup, &QAbstractButton::clicked, &m_viewModel, &StartSessionViewModel::createGroup);
    buttons->addWidget(m_createGroup);
    block->addWidget(buttons);
    return block;
}

// Copies the whole state into the widgets. It keeps no record of what changed, so it can be run
// again at any time; only the group rows are compared first, as they are costlier to replace.
void StartSessionView::render()
{
    const StartSessionViewModel::State& state = m_viewModel.state();
    const bool hasGroups = !state.groups.isEmpty();
    m_chooser->setVisible(hasGroups);
    m_noGroups->setVisible(!hasGroups);
    // A change of selection alone leaves the rows in place, so the clicked row keeps its focus and
    // the list its scroll position. The selection loop must come after this, because new rows are
    // created unselected.
    if (m_rowsStale || state.groups != m_shownGroups)
        rebuildRows();
    for (AppGroupOptionView* row : std::as_const(m_rows))
        row->setSelected(state.selectedGroupId == row->group().id);

    const bool timed = state.length == Length::timed;
    {
        // Without the blocker, setting the entry could reach the change handler and call
        // `setLength` in the middle of a render.
        const QSignalBlocker blocker(m_lengthSelector);
        m_lengthSelector->setSelectedEntry(timed ? kTimedEntry : kUntilUnlockedEntry);
    }
    // An open-ended session has no goal to set and is not offered strict mode, so the stepper part
    // and the strict row go together, and the note takes their place.
    m_timedPart->setVisible(timed);
    m_untilUnlockedNote->setVisible(!timed);
    m_strictRow->setVisible(timed);
    // The match is exact: after stepping to a length that is not a preset, no chip is selected.
    for (LengthPresetButton* chip : std::as_const(m_presets))
        chip->setSelected(chip->minutes() == state.goalMinutes);
    // The text is given as a function that formats when called, not as a finished string. It holds
    // the minutes by value, so it does not depend on the state object staying as it is.
    m_goalLabel->setSource(
        ComposedText { [minutes = state.goalMinutes] { return formattedDuration(minutes); } });
    // Strict comparisons, so a goal exactly at the minimum disables the minus button and one
    // exactly at the maximum disables the plus button.
    m_stepDown->setEnabled(state.goalMinutes > StartSessionViewModel::minimumGoalMinutes);
    m_stepUp->setEnabled(state.goalMinutes < StartSessionViewModel::maximumGoalMinutes);
    {
        const QSignalBlocker blocker(m_strictSwitch);
        m_strictSwitch->setChecked(state.isStrict);
    }
    // An empty message means no error; the label is then hidden so that it takes no room in the
    // column.
    const QString error = m_viewModel.errorMessage();
    m_error->setSource(error);
    m_error->setVisible(!error.isEmpty());
    // The text depends on the state and can change width, so the layout is asked to measure the
    // button again.
    m_start->setText(m_viewModel.startButtonText());
    m_start->updateGeometry();
    m_start->setEnabled(state.canStart);
}

// Replaces the rows with one for each group in the state and fits the list's height to them.
// `m_shownGroups` keeps a copy of what was built, which `render` compares with the next state.
void StartSessionView::rebuildRows()
{
    // A rebuild may be reached from a row's own click, through `selectGroup` and `stateChanged`.
    // `deleteLater` keeps that row alive until its signal has returned.
    for (AppGroupOptionView* row : std::as_const(m_rows))
        row->deleteLater();
    m_rows.clear();
    m_rowsStale = false;
    m_shownGroups = m_viewModel.state().groups;
    auto* list = static_cast<ColumnView*>(m_listContent);
    const auto iconFor = [this](const QString& bundleID) { return m_viewModel.appIcon(bundleID); };
    for (const AppGroup& group : std::as_const(m_shownGroups)) {
        auto* row = new AppGroupOptionView(group, false, iconFor, list);
        row->setObjectName(SessionsIds::groupOption);
        // Copied for the handler, since `group` refers into `m_shownGroups`, which the next
        // rebuild replaces.
        const QUuid id = group.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] { m_viewModel.selectGroup(id); });
        list->addWidget(row);
        m_rows.append(row);
    }
    // As tall as the rows, up to the limit; beyond it the list scrolls.
    int height = 0;
    // Same token as the list's column spacing. For example, with rows of 40 and a gap of 4, three
    // rows give 40 + 44 + 44 = 128 and no scroll bar; six give 260, so the list stops at 240 and
    // scrolls.
    const int gap = qRound(ThemeEnvironment::themeFor(this).spacing.xs);
    for (int i = 0; i < m_rows.size(); ++i)
        height += m_rows.at(i)->sizeHint().height() + (i > 0 ? gap : 0);
    m_list->setFixedHeight(std::min(height, listMaximumHeight));
    m_list->setVerticalScrollBarPolicy(
        height > listMaximumHeight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Sees the keys that the focused child did not take. Keys it does not handle go to the base class,
// which lets them travel on to the parent.
void StartSessionView::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad arrives with `KeypadModifier`, so that one is let through. With
    // Shift, Ctrl or another modifier, neither Return nor Escape acts here.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        m_viewModel.close();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Picks the main button of the block on show, by the same empty-groups test as `render`.
        // The key is accepted even when that button is disabled, so it does not go on to a parent.
        ButtonView* main = m_viewModel.state().groups.isEmpty() ? m_createGroup : m_start;
        if (main->isEnabled())
            main->click();
        event->accept();
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

void StartSessionView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    else if (event->type() == QEvent::LanguageChange) {
        // The summaries and the start text are resolved texts: build them again in the new language.
        m_rowsStale = true;
        // A language change leaves the groups equal, so only the stale flag makes this call
        // rebuild the rows.
        render();
    }
    QWidget::changeEvent(event);
}

void StartSessionView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The popup needs the focus within it for Escape and Return to arrive. A child that already
    // has it keeps it; with no focused widget at all the test is false and the popup takes the
    // focus.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::PopupFocusReason);
}

// Only the outer margin is set here. Runs from the constructor and again on each palette change.
void StartSessionView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int pad = qRound(theme.padding.xxl);
    layout()->setContentsMargins(pad, pad, pad, pad);
}

} // namespace tarnwick
