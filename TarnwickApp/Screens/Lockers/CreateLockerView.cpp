/*
 * Shows the steps of creating a locker in one popup: the form, the wait, the invite summary, the
 * limit message and the error. Typing, Return, Escape and button clicks go to the view model, and
 * each state it reports comes back through render, which brings the widgets in line with it. The
 * form is built once and then shown or hidden, while the page under the title and the button row
 * are thrown away and rebuilt when the step calls for it. The view model is held by reference and
 * must outlive the view.
 */
#include "TarnwickApp/Screens/Lockers/CreateLockerView.h"

#include "TarnwickApp/Screens/Lockers/LockerFormFields.h"
#include "TarnwickApp/Screens/Lockers/LockerInviteCardView.h"
#include "TarnwickApp/Screens/Lockers/LockersIds.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Social/LockerRules.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickSocial/SocialErrorText.h"

#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kCreateTitle { "Mac", "lockers.create.title", "Create a locker" };
constexpr LocalizedText kNameTitle { "Mac", "lockers.create.name.title", "Name" };
constexpr LocalizedText kNamePlaceholder { "Mac", "lockers.create.name.placeholder", "Morning study group" };
constexpr LocalizedText kDescriptionPlaceholder { "Mac", "lockers.create.description.placeholder",
    "What the locker is for" };
constexpr LocalizedText kSummarySubtitle { "Mac", "lockers.create.summary.subtitle",
    "Send friends the invite code or link. You can let them in once they ask to join." };
constexpr LocalizedText kCreateConfirm { "Mac", "lockers.create.confirm", "Create" };
constexpr LocalizedText kOpenLocker { "Mac", "lockers.create.open", "Open Locker" };
constexpr int kCreatePopupWidth = 480;

// Returned without a parent: the caller adds it to a row, which takes it over.
ButtonView* createPopupButton(const LocalizedText& text, ThemeButtonVariant variant, const QString& name)
{
    auto* button = new ButtonView(text, { variant, ThemeButtonSize::m });
    button->setObjectName(name);
    return button;
}

} // namespace

CreateLockerView::CreateLockerView(CreateLockerPopupViewModel& viewModel, CopyText copy, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_copy(std::move(copy))
{
    setObjectName(LockersIds::createPopup);
    setFixedWidth(kCreatePopupWidth);
    auto* layout = new QVBoxLayout(this);
    const int padding = qRound(ThemePadding::standard().xxl);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(qRound(ThemeSpacing::standard().lg));
    layout->addWidget(new ThemedLabel(kCreateTitle, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, this));
    const LockerFormFields fields = LockerFormFields::make(kNameTitle, kNamePlaceholder,
        kDescriptionPlaceholder, LockersIds::createName, LockersIds::createDescription);
    m_form = fields.form;
    m_name = fields.name;
    m_description = fields.description;
    layout->addWidget(m_form);

    connect(m_name, &TextInputView::textChanged, &m_viewModel, &CreateLockerPopupViewModel::setName);
    connect(m_description, &TextInputView::textChanged, &m_viewModel,
        &CreateLockerPopupViewModel::setDescription);
    // The input may have no line edit behind it, so Return is wired up only when there is one.
    if (QLineEdit* line = m_name->lineEdit())
        connect(line, &QLineEdit::returnPressed, &m_viewModel, &CreateLockerPopupViewModel::submit);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape counts only while the focus is on this popup or a widget inside it, so it doesn't
    // take the key from the rest of the window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        // The summary page has no cancel: Open Locker is its way on.
        if (m_viewModel.state().form.currentView.kind != CreateLockerViewPage::Kind::summary)
            m_viewModel.close();
    });

    connect(&m_viewModel, &CreateLockerPopupViewModel::stateChanged, this, &CreateLockerView::render);
    // This first call also builds the page and the buttons: m_shownPage is still empty, so it
    // differs from any kind.
    render(m_viewModel.state());
}

// Runs on every state change, including each typed character that changes the state, so it touches
// only what differs from what is shown.
void CreateLockerView::render(const CreateLockerPopupViewModel::State& state)
{
    using Kind = CreateLockerViewPage::Kind;
    const Kind kind = state.form.currentView.kind;
    // While the user types, the field already holds the state's text, and setting it again would
    // move the cursor to the end. When the text does come from the state, the blocker keeps
    // textChanged from sending it back to the view model.
    if (m_name->text() != state.form.lockerName) {
        const QSignalBlocker blocker(m_name);
        m_name->setText(state.form.lockerName);
    }
    if (m_description->text() != state.form.lockerDescription) {
        const QSignalBlocker blocker(m_description);
        m_description->setText(state.form.lockerDescription);
    }
    // While the locker is made the form stays, out of reach, and Create shows the progress.
    m_form->setVisible(kind == Kind::creation || kind == Kind::loading);
    m_form->setEnabled(kind == Kind::creation);
    // An error page is rebuilt on every render, because a second failure can carry another text
    // under the same kind. The invite flag counts too: if the invite turns up while the summary is
    // already open, the page is made again with its card.
    if (m_shownPage != kind || m_shownInvite != state.hasInvite || kind == Kind::error) {
        if (m_page) {
            // Deletion waits for the event loop, since this call may come from a signal of a
            // widget on that very page. Hiding it first keeps the old page from showing beside the
            // new one until then.
            m_page->hide();
            m_page->deleteLater();
            m_page = nullptr;
        }
        // The title sits at index 0 and the form at 1, so index 2 puts the page right below the
        // form and above the buttons. The form steps have no page and insert nothing.
        m_page = makePage(state);
        if (m_page)
            static_cast<QVBoxLayout*>(layout())->insertWidget(2, m_page);
        // Compares with the page shown before, so m_shownPage may be updated only afterwards.
        // Going from creation to loading compares creation with creation and keeps the row. Going
        // on from loading to error compares creation with error and builds a new one.
        if (!m_shownPage || buttonsPage(*m_shownPage) != buttonsPage(kind))
            rebuildButtons(buttonsPage(kind));
        m_shownPage = kind;
        m_shownInvite = state.hasInvite;
    }
    // Null on pages without a Create button. The form's validity is applied only outside loading,
    // so a valid form doesn't enable the button again while the request runs.
    if (m_create) {
        m_create->setBusy(kind == Kind::loading);
        if (kind != Kind::loading)
            m_create->setEnabled(state.form.isFormValid);
    }
    if (m_cancel)
        m_cancel->setEnabled(kind != Kind::loading);
}

CreateLockerViewPage::Kind CreateLockerView::buttonsPage(CreateLockerViewPage::Kind page)
{
    // Making the locker keeps the form's buttons, so Create can show its progress in place.
    return page == CreateLockerViewPage::Kind::loading ? CreateLockerViewPage::Kind::creation : page;
}

// Builds what stands below the title for a step, or returns null for the two form steps, where the
// form itself is the content. The widget has no parent yet; inserting it into the layout gives it
// one.
QWidget* CreateLockerView::makePage(const CreateLockerPopupViewModel::State& state)
{
    using Kind = CreateLockerViewPage::Kind;
    switch (state.form.currentView.kind) {
    case Kind::creation:
    case Kind::loading:
        return nullptr;
    case Kind::summary: {
        auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
        auto* text = new ThemedLabel(kSummarySubtitle, FontStyleToken::bodyDefault,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap);
        text->setObjectName(LockersIds::createMessage);
        column->addWidget(text);
        // The invite can still be missing, in which case the summary shows its text alone. Render
        // calls again once hasInvite changes.
        if (LockerInviteViewModel* invite = m_viewModel.inviteViewModel())
            column->addWidget(new LockerInviteCardView(*invite, m_copy));
        return column;
    }
    case Kind::cantCreate: {
        // The limit in the text comes from the same rules constant, so the number shown follows
        // it.
        auto* text = new ThemedLabel(
            localized("Mac", "lockers.create.cantCreate",
                "You've created the most lockers you can (%1). Disband one to make another.")
                .arg(LockerRules::maxCreatedLockers),
            FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.status.errorText), ThemedLabel::Lines::wrap);
        text->setObjectName(LockersIds::createMessage);
        return text;
    }
    case Kind::error: {
        auto* text = new ThemedLabel(errorDescription(state.form.currentView.error),
            FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.status.errorText), ThemedLabel::Lines::wrap);
        text->setObjectName(LockersIds::createMessage);
        return text;
    }
    }
    // The switch has no default, so the compiler can warn about a kind left out. This return
    // covers a value outside the enumerators.
    return nullptr;
}

// Replaces the whole button row. The new buttons call the view model directly, and what they cause
// comes back through render.
void CreateLockerView::rebuildButtons(CreateLockerViewPage::Kind page)
{
    using Kind = CreateLockerViewPage::Kind;
    if (m_buttons) {
        // The click that led here may come from a button in this row, for example Try Again, so
        // the row must survive until that signal has finished.
        m_buttons->hide();
        m_buttons->deleteLater();
    }
    // Cleared before the new row is made, because the old buttons are about to be deleted. On
    // pages without them the pointers stay null, which render checks for.
    m_create = nullptr;
    m_cancel = nullptr;
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm);
    // The leading stretch takes the spare width and pushes the buttons to the row's far end.
    row->boxLayout()->addStretch(1);
    switch (page) {
    case Kind::creation:
    // Render maps loading to creation before calling, so the second label only keeps the switch
    // complete.
    case Kind::loading: {
        auto* cancel = createPopupButton(
            ButtonLabels::cancel, ThemeButtonVariant::secondaryAdaptive, LockersIds::createCancel);
        connect(cancel, &QAbstractButton::clicked, &m_viewModel, &CreateLockerPopupViewModel::close);
        m_cancel = cancel;
        m_create = createPopupButton(
            kCreateConfirm, ThemeButtonVariant::primaryGradientContrast, LockersIds::createConfirm);
        connect(m_create, &QAbstractButton::clicked, &m_viewModel, &CreateLockerPopupViewModel::submit);
        row->addWidget(cancel);
        row->addWidget(m_create);
        break;
    }
    case Kind::cantCreate: {
        auto* close = createPopupButton(
            ButtonLabels::close, ThemeButtonVariant::secondaryAdaptive, LockersIds::createClose);
        connect(close, &QAbstractButton::clicked, &m_viewModel, &CreateLockerPopupViewModel::close);
        row->addWidget(close);
        break;
    }
    case Kind::error: {
        auto* close = createPopupButton(
            ButtonLabels::close, ThemeButtonVariant::secondaryAdaptive, LockersIds::createClose);
        connect(close, &QAbstractButton::clicked, &m_viewModel, &CreateLockerPopupViewModel::close);
        auto* again = createPopupButton(
            ButtonLabels::tryAgain, ThemeButtonVariant::primaryGradientContrast, LockersIds::createTryAgain);
        connect(again, &QAbstractButton::clicked, &m_viewModel, &CreateLockerPopupViewModel::tryAgain);
        row->addWidget(close);
        row->addWidget(again);
        break;
    }
    // The only step with a single way forward: no close button here, in line with Escape being
    // ignored on the summary.
    case Kind::summary: {
        auto* open = createPopupButton(
            kOpenLocker, ThemeButtonVariant::primaryGradientContrast, LockersIds::createOpen);
        connect(open, &QAbstractButton::clicked, &m_viewModel, &CreateLockerPopupViewModel::openLocker);
        row->addWidget(open);
        break;
    }
    }
    m_buttons = row;
    // Appended last, so the row stays below the page that render has already inserted.
    layout()->addWidget(m_buttons);
}

} // namespace tarnwick
