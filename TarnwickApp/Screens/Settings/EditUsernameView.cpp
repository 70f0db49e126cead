/*
 * Shows a username field in a confirm popup, with a message and a loading row beneath it. Each
 * edit goes to the view model, whose new state sets the field's validity, the message, the loading
 * row and the Save button through render. The text itself flows one way: it is filled in once by
 * the constructor and render does not write it back, so typing is not disturbed by the states it
 * causes.
 */
#include "TarnwickApp/Screens/Settings/EditUsernameView.h"

#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"

#include <QLineEdit>

namespace tarnwick {

namespace {

constexpr int usernameSpinnerSize = 45;

} // namespace

EditUsernameView::EditUsernameView(EditUsernameViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(SettingsIds::editUsername);

    auto* detail = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    detail->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_field = new TextInputView({ SettingsTexts::usernameCard, std::nullopt, false, std::nullopt,
        TextInputStyle::white, std::nullopt, false });
    m_field->setObjectName(SettingsIds::usernameField);
    m_field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The text is filled in before textChanged is connected, so the starting name does not count
    // as an edit.
    m_field->setText(viewModel.state().username);
    detail->addWidget(m_field);
    m_message = new ThemedLabel(QString(), FontStyleToken::captionStrong,
        TARNWICK_COLOUR(ds.status.errorText), ThemedLabel::Lines::wrap, detail);
    m_message->setObjectName(SettingsIds::usernameMessage);
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    detail->addWidget(m_message);
    // The member is a plain QWidget because render only shows or hides it. The cast back is valid
    // since the row was created as a RowView just here.
    m_loading = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, detail);
    auto* loadingRow = static_cast<RowView*>(m_loading);
    loadingRow->addWidget(new LoadingSpinner(IconSizeToken::constant(usernameSpinnerSize), loadingRow));
    loadingRow->addWidget(new ThemedLabel(SettingsTexts::editUsernameLoading, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, loadingRow));
    detail->addWidget(m_loading);

    ConfirmPopupView::Content content;
    content.title = SettingsTexts::editUsernameTitle;
    content.cancelText = ButtonLabels::cancel;
    content.confirmText = ButtonLabels::save;
    m_popup = ConfirmPopupView::fill(
        this, content, detail, [&viewModel] { viewModel.submit(); }, [&viewModel] { viewModel.cancel(); });
    // Focus given to this view lands in the field, so the user can type at once.
    setFocusProxy(m_field);

    connect(m_field, &TextInputView::textChanged, &viewModel, &EditUsernameViewModel::setUsername);
    // Return in the field and the popup's confirm button lead to the same submit.
    connect(m_field->lineEdit(), &QLineEdit::returnPressed, &viewModel, &EditUsernameViewModel::submit);
    connect(&viewModel, &EditUsernameViewModel::stateChanged, this, &EditUsernameView::render);
    render(viewModel.state());
}

void EditUsernameView::render(const EditUsernameViewModel::State& state)
{
    // Saving starts or ends: the popup's content fades over.
    QWidget* detail = m_field->parentWidget();
    // The old look is captured before the changes below. On the first render m_shownLoading is
    // empty, so the pixmap stays null, as it does when only the text or the message changes.
    const QPixmap before = m_shownLoading && *m_shownLoading != state.isLoading
        ? SnapshotTransition::snapshot(detail, UnderReducedMotion::play)
        : QPixmap();
    m_shownLoading = state.isLoading;
    // A valid name passes no value rather than true, so the field is told only about an invalid
    // name.
    m_field->setValid(state.isValid ? std::nullopt : std::optional(false));
    m_field->setEnabled(!state.isLoading);
    m_message->setSource(state.message);
    // A hidden label takes no room in the column, so an empty message leaves no gap.
    m_message->setVisible(!state.message.isEmpty());
    m_loading->setVisible(state.isLoading);
    m_popup->setConfirmDisabled(!state.canSave);
    // The fade starts once the content has its new look, which the captured one then gives way to.
    SnapshotTransition::crossFade(
        detail, before, Motion::fadeSeconds, Motion::fadeEase(), UnderReducedMotion::play);
}

} // namespace tarnwick
