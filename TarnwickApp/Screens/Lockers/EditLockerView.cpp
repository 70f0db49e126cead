/*
 * Builds the edit form once in the constructor and then keeps those same widgets in step with the
 * view model. Typing, Return, the buttons and Escape go to the view model as slots; its
 * stateChanged comes back through render, which writes texts, validity marks and enabled states
 * into the fields. The view holds no copy of the locker's data, so what it shows follows the last
 * state rendered.
 */
#include "TarnwickApp/Screens/Lockers/EditLockerView.h"

#include "TarnwickApp/Screens/Lockers/LockerFormFields.h"
#include "TarnwickApp/Screens/Lockers/LockersIds.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kEditTitle { "Mac", "lockers.edit.title", "Edit locker" };
constexpr LocalizedText kEditNameTitle { "Mac", "lockers.edit.name.title", "Name" };
constexpr int kEditPopupWidth = 480;

} // namespace

EditLockerView::EditLockerView(EditLockerPopupViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(LockersIds::editPopup);
    setFixedWidth(kEditPopupWidth);
    auto* layout = new QVBoxLayout(this);
    const int padding = qRound(ThemePadding::standard().xxl);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(qRound(ThemeSpacing::standard().lg));
    layout->addWidget(new ThemedLabel(kEditTitle, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, this));
    const LockerFormFields fields = LockerFormFields::make(
        kEditNameTitle, std::nullopt, std::nullopt, LockersIds::editName, LockersIds::editDescription);
    m_name = fields.name;
    m_description = fields.description;
    layout->addWidget(fields.form);

    auto* buttons = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm);
    buttons->boxLayout()->addStretch(1);
    auto* cancel
        = new ButtonView(ButtonLabels::cancel, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m });
    cancel->setObjectName(LockersIds::editCancel);
    m_save = new ButtonView(
        ButtonLabels::save, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
    m_save->setObjectName(LockersIds::editSave);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    layout->addWidget(buttons);

    connect(m_name, &TextInputView::textChanged, &m_viewModel, &EditLockerPopupViewModel::setName);
    connect(
        m_description, &TextInputView::textChanged, &m_viewModel, &EditLockerPopupViewModel::setDescription);
    // lineEdit() can be null, so Return is wired up only when the field has a line edit. It runs
    // the same submit as a click on Save.
    if (QLineEdit* line = m_name->lineEdit())
        connect(line, &QLineEdit::returnPressed, &m_viewModel, &EditLockerPopupViewModel::submit);
    connect(m_save, &QAbstractButton::clicked, &m_viewModel, &EditLockerPopupViewModel::submit);
    connect(cancel, &QAbstractButton::clicked, &m_viewModel, &EditLockerPopupViewModel::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut acts only while the focus is in this popup or one of its children, so Escape
    // elsewhere in the window is left alone.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, &m_viewModel, &EditLockerPopupViewModel::close);

    connect(&m_viewModel, &EditLockerPopupViewModel::stateChanged, this, &EditLockerView::render);
    // Nothing has been emitted yet, so the first fill is done by hand. The text connections above
    // are already live; the blockers in render keep this fill from counting as an edit.
    render(m_viewModel.state());
}

void EditLockerView::render(const EditLockerViewModel::State& state)
{
    // A keystroke comes back here by way of setName and stateChanged. When the field already holds
    // that text it is not written again, which leaves the cursor where the user put it. When it
    // does differ, the blocker keeps setText from sending the text back to the view model as if it
    // had been typed.
    if (m_name->text() != state.name) {
        const QSignalBlocker blocker(m_name);
        m_name->setText(state.name);
    }
    if (m_description->text() != state.description) {
        const QSignalBlocker blocker(m_description);
        m_description->setText(state.description);
    }
    // A valid text passes nullopt, not true: the field is told either nothing or that it is wrong.
    m_name->setValid(state.isNameValid ? std::nullopt : std::optional(false));
    m_description->setValid(state.isDescriptionValid ? std::nullopt : std::optional(false));
    m_save->setEnabled(state.canSave);
    // Saving takes every control out of reach, Cancel included.
    setEnabled(!state.isLoading);
}

} // namespace tarnwick
