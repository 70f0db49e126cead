/*
 * Builds the sign-in popup and keeps it in step with its view model. Edits and clicks go to
 * SignInViewModel, and its stateChanged comes back through render, which fills the fields, shows
 * or hides the messages and picks one of three stacked pages: form, loading or waiting for the
 * browser. The popup's size is fixed, so fitForm runs again after whatever may alter the form's
 * height: a new state, theme or language, and the first showing.
 */
#include "TarnwickApp/Screens/Account/SignInView.h"

#include "TarnwickApp/Screens/Account/AccountIds.h"
#include "TarnwickApp/Screens/Account/AccountTexts.h"
#include "TarnwickApp/Screens/Account/AppleSignInButton.h"
#include "TarnwickDesign/Components/BluePageView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/LoadingView.h"
#include "TarnwickDesign/Components/PopupFocus.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemeShadowEffect.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace tarnwick {
namespace {

constexpr int kLogoHeight = 100;

// A one-point line in the brand's periwinkle that takes whatever width it is given.
class DividerLine final : public QWidget
{
public:
    explicit DividerLine(QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The colour is looked up at each paint, so the line needs no code of its own to follow a
        // theme change.
        painter.fillRect(
            rect(), ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.brand.periwinkle)));
    }
};

} // namespace

SignInView::SignInView(SignInViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(AccountIds::signInView);
    setFixedSize(popupWidth, popupHeight);
    setFocusPolicy(Qt::StrongFocus);
    ThemeEnvironment::forceColourScheme(this, ColourScheme::dark);

    auto* holder = new QWidget;
    // The stack is the layout of holder, so m_pages->parentWidget() gives that frame. render,
    // fitForm and applyTheme all reach it this way.
    m_pages = new QStackedLayout(holder);
    m_pages->setContentsMargins(0, 0, 0, 0);
    m_form = buildForm();
    m_loading = new LoadingView();
    m_browserWaiting = buildBrowserWaiting();
    m_pages->addWidget(m_form);
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_browserWaiting);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new BluePageView(holder, this));

    connect(&m_viewModel, &SignInViewModel::stateChanged, this, &SignInView::render);
    // applyTheme comes first because it gives the frame the size that fitForm measures against.
    // The render after it is needed since the connection reports only later changes, not the state
    // the view model already has.
    applyTheme();
    render(m_viewModel.state());
}

// Creates the form page and wires it to the view model. The page has no parent until the
// constructor adds it to the stack. Parts placed directly in m_formLayout are the ones whose gaps
// fitForm may shrink.
QWidget* SignInView::buildForm()
{
    // A plain column, so the gaps can give way when the form runs out of room (see fitForm).
    auto* form = new QWidget;
    form->setObjectName(AccountIds::signInForm);
    m_formLayout = new QVBoxLayout(form);
    m_formLayout->setContentsMargins(0, 0, 0, 0);

    m_header = new ColumnView(Qt::AlignHCenter, &ThemeSpacing::lg, form);
    // The member is a plain QWidget pointer, enough for applyTheme to set margins, but adding
    // children needs the column type.
    auto* header = static_cast<ColumnView*>(m_header);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* logo = new ThemeIconView(
        ImageResources::Brand::logoLockWhite, IconSizeToken::constant(kLogoHeight), std::nullopt, header);
    logo->setObjectName(AccountIds::signInLogo);
    header->addWidget(logo);
    logo->setGraphicsEffect(new ThemeShadowEffect(&ThemeShadows::logo, logo));
    auto* title = new ThemedLabel(AccountTexts::signInTitle, FontStyleToken::titleScreen,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, header);
    title->setAlignment(Qt::AlignHCenter);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    header->addWidget(title);
    m_formLayout->addWidget(header);

    // Field and hint share a block with its own small gap, so fitForm counts them as one part:
    // showing the hint makes the block taller but adds no gap.
    auto* emailBlock = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm, form);
    emailBlock->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_email
        = new TextInputView({ AccountTexts::emailPlaceholder, std::nullopt, false,
                                TextContentType::emailAddress, TextInputStyle::blue, std::nullopt, false },
            emailBlock);
    m_email->setObjectName(AccountIds::signInEmail);
    m_email->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    emailBlock->addWidget(m_email);
    m_emailHint = new ThemedLabel(AccountTexts::emailInvalid, FontStyleToken::bodyLongForm,
        TARNWICK_COLOUR(ds.status.errorText), ThemedLabel::Lines::wrap, emailBlock);
    m_emailHint->setObjectName(AccountIds::signInEmailHint);
    emailBlock->addWidget(m_emailHint);
    m_formLayout->addWidget(emailBlock);

    m_password = new TextInputView({ AccountTexts::passwordPlaceholder, std::nullopt, false,
                                       TextContentType::password, TextInputStyle::blue, std::nullopt, false },
        form);
    m_password->setObjectName(AccountIds::signInPassword);
    m_password->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_formLayout->addWidget(m_password);

    // Starts empty, and render sets its text and visibility. Being a direct part of the form, it
    // adds a gap as well as its own height when shown.
    m_error = new ThemedLabel(QString(), FontStyleToken::bodyLongForm, TARNWICK_COLOUR(ds.status.errorText),
        ThemedLabel::Lines::wrap, form);
    m_error->setObjectName(AccountIds::signInError);
    m_error->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_formLayout->addWidget(m_error);

    // This wrapper exists to carry the extra space above the button, which applyTheme sets as its
    // top margin.
    m_submitHolder = new QWidget(form);
    m_submitHolder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* submitLayout = new QVBoxLayout(m_submitHolder);
    m_submit = new ButtonView(ButtonLabels::signIn,
        { ThemeButtonVariant::primaryGradientDark, ThemeButtonSize::xl, ThemeButtonRole::regular, true },
        m_submitHolder);
    m_submit->setObjectName(AccountIds::signInSubmit);
    submitLayout->addWidget(m_submit);
    m_formLayout->addWidget(m_submitHolder);

    auto* divider = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, form);
    divider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Equal stretch on both lines keeps the word between them in the middle, whatever its length
    // in the current language.
    divider->addWidget(new DividerLine(divider), 1);
    divider->addWidget(new ThemedLabel(AccountTexts::divider, FontStyleToken::bodyLongForm, std::nullopt,
        ThemedLabel::Lines::single, divider));
    divider->addWidget(new DividerLine(divider), 1);
    m_formLayout->addWidget(divider);

    auto* appleRow = new QWidget(form);
    appleRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* appleLayout = new QHBoxLayout(appleRow);
    appleLayout->setContentsMargins(0, 0, 0, 0);
    m_apple = new AppleSignInButton(appleRow);
    m_apple->setObjectName(AccountIds::signInApple);
    // The button has a fixed size, so equal stretches on either side centre it.
    appleLayout->addStretch(1);
    appleLayout->addWidget(m_apple);
    appleLayout->addStretch(1);
    m_formLayout->addWidget(appleRow);

    auto* note = new ThemedLabel(
        AccountTexts::noAccount, FontStyleToken::captionStrong, std::nullopt, ThemedLabel::Lines::wrap, form);
    note->setObjectName(AccountIds::signInNote);
    // The note takes the free height itself, so Back sits at the foot without one more gap above it.
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    note->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_formLayout->addWidget(note, 1);

    m_back = new ButtonView(ButtonLabels::back,
        { ThemeButtonVariant::tertiaryWhite, ThemeButtonSize::m, ThemeButtonRole::regular, true }, form);
    m_back->setObjectName(AccountIds::signInBack);
    m_formLayout->addWidget(m_back, 0, Qt::AlignLeft);

    // The fields only report what was typed. What the form then shows, such as the hint or an
    // enabled Sign In button, is decided by the view model's state and arrives through render.
    connect(m_email, &TextInputView::textChanged, &m_viewModel, &SignInViewModel::setEmail);
    connect(m_password, &TextInputView::textChanged, &m_viewModel, &SignInViewModel::setPassword);
    connect(m_submit, &ButtonView::clicked, &m_viewModel, &SignInViewModel::submit);
    connect(m_apple, &AppleSignInButton::clicked, &m_viewModel, &SignInViewModel::startAppleSignIn);
    connect(m_back, &ButtonView::clicked, &m_viewModel, &SignInViewModel::back);
    return form;
}

// Builds the page shown while the browser has the sign-in. It also sets m_cancelBrowser, which
// changeEvent reads as the sign that the children exist, so it must run after buildForm and after
// m_pages is created.
QWidget* SignInView::buildBrowserWaiting()
{
    auto* column = new ColumnView(Qt::AlignHCenter, &ThemeSpacing::xl);
    column->setObjectName(AccountIds::signInWaiting);
    column->addStretch(1);
    auto* loading = new LoadingView(AccountTexts::browserWaiting, column);
    loading->message()->setObjectName(AccountIds::signInBrowserNote);
    column->addWidget(loading);
    m_cancelBrowser = new ButtonView(ButtonLabels::cancel,
        { ThemeButtonVariant::tertiaryWhite, ThemeButtonSize::m, ThemeButtonRole::regular }, column);
    m_cancelBrowser->setObjectName(AccountIds::signInCancelBrowser);
    column->addWidget(m_cancelBrowser);
    column->addStretch(1);
    connect(m_cancelBrowser, &ButtonView::clicked, &m_viewModel, &SignInViewModel::cancelBrowserSignIn);
    return column;
}

// Brings the whole view in line with one state. It runs once from the constructor and then on each
// stateChanged, so it must give the same result when called twice with the same state.
void SignInView::render(const SignInViewModel::State& state)
{
    {
        // Without the blockers, setText would send textChanged back into setEmail or setPassword
        // in the middle of a render. Equal text is not written again, since that could move the
        // caret while the user types.
        const QSignalBlocker emailBlocker(m_email);
        const QSignalBlocker passwordBlocker(m_password);
        if (m_email->text() != state.email)
            m_email->setText(state.email);
        if (m_password->text() != state.password)
            m_password->setText(state.password);
    }
    m_emailHint->setVisible(state.showsInvalidEmailHint());
    m_error->setVisible(state.error != nullptr);
    m_error->setSource(state.errorText());
    m_submit->setEnabled(state.canSubmit());
    // Comes after the visibility changes above, because fitForm counts the parts that are shown
    // and measures their height.
    fitForm();

    // Waiting for the browser is tested before loading, so when both flags are set the page with
    // the Cancel button wins over the bare spinner.
    QWidget* page = m_form;
    if (state.isWaitingForBrowser)
        page = m_browserWaiting;
    else if (state.isLoading)
        page = m_loading;
    // The form takes no input while a sign-in runs; only giving up the browser stays possible.
    m_form->setEnabled(!state.isLoading);
    m_loading->setEnabled(false);
    // Most state changes keep the page, and then neither the fade nor the focus is touched.
    if (m_pages->currentWidget() != page) {
        // Read before the switch, because hiding the page that holds the focus can move it
        // elsewhere.
        const bool hadFocus = isAncestorOf(QApplication::focusWidget());
        // The form, the spinner and the browser note cross-fade.
        QWidget* frame = m_pages->parentWidget();
        // The picture has to be taken while the old page is still current, as it is what the new
        // page fades in from.
        const QPixmap before = SnapshotTransition::snapshot(frame);
        m_pages->setCurrentWidget(page);
        SnapshotTransition::crossFade(frame, before);
        // With the focus on the view itself, Escape still reaches keyPressEvent while the form is
        // disabled. On the way back to the form, focus is taken only if it was already inside, so
        // it is not pulled from another part of the window.
        if (hadFocus || page != m_form)
            setFocus(Qt::OtherFocusReason);
    }
}

void SignInView::fitForm()
{
    // The frame's size is fixed: when the hint and an error make the form taller than the frame, the
    // gaps between its parts give way (down to a small one) before anything is cut off.
    const QWidget* frame = m_pages->parentWidget();
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int full = qRound(theme.spacing.xl);
    // Measuring starts from the full gap each time. Otherwise an earlier squeeze would count as
    // the form's natural height, and the gaps would not grow back once an error disappears.
    m_formLayout->setSpacing(full);
    // Starts at -1 because n shown parts have n - 1 gaps. isHidden is asked instead of isVisible,
    // which is false for all the parts while the popup or the form page is not on screen.
    int gaps = -1;
    for (int i = 0; i < m_formLayout->count(); ++i) {
        const QWidget* part = m_formLayout->itemAt(i)->widget();
        if (part && !part->isHidden())
            ++gaps;
    }
    // Wrapped labels get taller as the width shrinks, so the height is asked for at the frame's
    // width. A negative answer means the layout's height does not depend on width, and the size
    // hint serves instead.
    int need = m_formLayout->heightForWidth(frame->width());
    if (need < 0)
        need = m_formLayout->sizeHint().height();
    const int over = need - frame->height();
    if (over <= 0 || gaps <= 0)
        return;
    // The division rounds up so the cut covers the whole excess. With 20 too many and 8 gaps, (20
    // + 7) / 8 = 3 per gap frees 24, where 2 per gap would free only 16.
    m_formLayout->setSpacing(std::max(full - (over + gaps - 1) / gaps, qRound(theme.spacing.xs)));
}

void SignInView::keyPressEvent(QKeyEvent* event)
{
    // Enter on the numeric keypad arrives with KeypadModifier, so that one is let through.
    // Shortcuts with Ctrl, Alt or Shift are left to the default handling.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape undoes one step at a time: during the browser wait it does the same as the Cancel
        // button, otherwise the same as Back.
        if (m_viewModel.state().isWaitingForBrowser)
            m_viewModel.cancelBrowserSignIn();
        else
            m_viewModel.back();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return in a field reaches here too (the fields pass it on): the window's default action.
        m_viewModel.submit();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SignInView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitForm();
    // Focus goes to the inner line edit so typing works at once, unless something in the popup
    // already has it, as may happen when the popup is shown again.
    if (!isAncestorOf(QApplication::focusWidget()))
        m_email->lineEdit()->setFocus(Qt::PopupFocusReason);
}

void SignInView::changeEvent(QEvent* event)
{
    // Pinning the dark scheme in the constructor changes the palette before any child exists; the
    // constructor applies the theme itself once they do.
    if (m_cancelBrowser == nullptr) {
        QWidget::changeEvent(event);
        return;
    }
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    // The error text is fetched again for the new language. New wording may wrap onto a different
    // number of lines, so the gaps are worked out again too.
    if (event->type() == QEvent::LanguageChange) {
        m_error->setSource(m_viewModel.state().errorText());
        fitForm();
    }
    QWidget::changeEvent(event);
}

// Qt calls this for Tab and Shift+Tab, with next false for the latter.
bool SignInView::focusNextPrevChild(bool next)
{
    return PopupFocus::moveWithin(this, next);
}

void SignInView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // The page pads by its own token; the form fills what is left so Back sits at the foot.
    const int pad = qRound(theme.padding.xxl);
    // With a pad of 30, for example, the frame would be 360 by 580.
    m_pages->parentWidget()->setFixedSize(popupWidth - 2 * pad, popupHeight - 2 * pad);
    m_header->setContentsMargins(0, 0, 0, qRound(theme.padding.sm));
    m_submitHolder->layout()->setContentsMargins(0, qRound(theme.padding.sm), 0, 0);
    m_emailHint->setContentsMargins(qRound(theme.padding.xs), 0, 0, 0);
    // Must come last: the frame size and the margins set above all enter its measurement.
    fitForm();
}

} // namespace tarnwick
