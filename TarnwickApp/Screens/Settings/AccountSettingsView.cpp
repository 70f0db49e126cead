/*
 * Builds the account section as one widget tree per view-model state and swaps the whole tree when
 * a different state arrives. The constructor subscribes to stateChanged and then draws the current
 * state, so the first content and later content take the same path through render. The account
 * status there picks one of three builders, and each builder returns the widget that render puts
 * in the layout. Buttons call the view model directly and change nothing here themselves. Since no
 * row is updated in place, the builders keep no pointers to what they make.
 */
#include "TarnwickApp/Screens/Settings/AccountSettingsView.h"

#include "TarnwickApp/Screens/Settings/SettingsCard.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Screens/Shell/ProfilePictureImageView.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickApp/Shell/SettingsSection.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QVBoxLayout>

namespace tarnwick {

namespace {

constexpr int accountPictureSize = 40;
constexpr double signOutMinWidth = 140;

ButtonView* changeButton(const QString& name)
{
    auto* button = new ButtonView(
        ButtonLabels::change, { ThemeButtonVariant::tertiary, ThemeButtonSize::m, ThemeButtonRole::regular });
    button->setObjectName(name);
    return button;
}

// The connection shows in the symbol and the colour, and again in the accessible name, because the
// icon has no text for a screen reader to read.
QWidget* connectionMark(bool connected)
{
    auto* mark = new ThemeIconView(
        connected ? ImageResources::Symbols::checkmarkCircleFill : ImageResources::Symbols::circle,
        &ThemeIconSizes::sm,
        connected ? TARNWICK_COLOUR(ds.status.successText) : TARNWICK_COLOUR(ds.text.tertiary));
    mark->setAccessibleName((connected ? SettingsTexts::connected : SettingsTexts::notConnected).resolve());
    return mark;
}

} // namespace

AccountSettingsView::AccountSettingsView(
    AccountSettingsViewModel& viewModel, RemoteImageLoader* images, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_images(images)
{
    setObjectName(SettingsIds::account);
    // The layout has to exist before the first render, which reaches it through layout() to add
    // the content.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&viewModel, &AccountSettingsViewModel::stateChanged, this, &AccountSettingsView::render);
    render(viewModel.state());
}

void AccountSettingsView::render(const AccountSettingsViewModel::State& state)
{
    // Before the first render m_shown is empty and so equals no state, which means the first call
    // gets past this test. Later an equal state leaves the widgets alone, with their keyboard
    // focus.
    if (m_shown == state)
        return;
    m_shown = state;
    // The old content may be sending the click that led here: it goes from the event loop.
    if (m_content) {
        // Until the event loop deletes it, the old content is still in the layout. Hiding it makes
        // the layout give it no room, so old and new are not stacked for a moment.
        m_content->hide();
        m_content->deleteLater();
    }
    // There is no default branch, so a new status needs its own case: without one, m_content would
    // still point at the content just sent for deletion.
    switch (state.status) {
    case AccountSnapshot::Status::signedIn:
        m_content = signedIn(state);
        break;
    case AccountSnapshot::Status::unavailable:
        m_content = localOnly();
        break;
    // While the account is loading, the sign-in card stands in. The move from loading to signed
    // out still rebuilds it, because the two states compare as different.
    case AccountSnapshot::Status::loading:
    case AccountSnapshot::Status::signedOut:
        m_content = signedOut();
        break;
    }
    // When this widget is already on screen, a child made later stays unshown until something
    // shows it. Adding it to the layout does that.
    layout()->addWidget(m_content);
}

QWidget* AccountSettingsView::signedOut()
{
    auto* button = new ButtonView(ButtonLabels::signIn,
        { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m, ThemeButtonRole::regular });
    button->setObjectName(SettingsIds::signInButton);
    // The view model is the receiver, so Qt drops the connection when either the button or the
    // view model is destroyed.
    connect(button, &ButtonView::clicked, &m_viewModel, &AccountSettingsViewModel::signIn);
    auto* row = new SettingsRowView(
        SettingsTexts::accountSignedOut, SettingsTexts::signInRowSubtitle, false, button);
    return settingsCard(SettingsTexts::signInCard, row, this);
}

// The row has no control and nothing is connected, so this content offers no action.
QWidget* AccountSettingsView::localOnly()
{
    auto* row = new SettingsRowView(SettingsTexts::localOnlyRow, SettingsTexts::localOnlyRowSubtitle, false);
    return settingsCard(title(SettingsSection::account), row, this);
}

// Stacks the username, picture and sign-in method cards above the Sign Out button. The values are
// read from the state once, while building, so a changed name or address appears only through the
// rebuild in render.
QWidget* AccountSettingsView::signedIn(const AccountSettingsViewModel::State& state)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* changeName = changeButton(SettingsIds::changeUsername);
    connect(changeName, &ButtonView::clicked, &m_viewModel, &AccountSettingsViewModel::editUsername);
    auto* nameRow
        = new SettingsRowView(state.username, SettingsTexts::usernameRowSubtitle, false, changeName);
    nameRow->setObjectName(SettingsIds::username);
    column->addWidget(settingsCard(SettingsTexts::usernameCard, nameRow, column));

    auto* pictureControls = new RowView(Qt::AlignVCenter, &ThemeSpacing::md);
    // The picture view takes the loader by reference, so the pointer is tested before it is
    // dereferenced. Without a loader the controls hold just the change button.
    if (m_images) {
        auto* picture = new ProfilePictureImageView(*m_images, state.avatarPath, pictureControls);
        picture->setFixedSize(accountPictureSize, accountPictureSize);
        pictureControls->addWidget(picture);
    }
    auto* changePicture = changeButton(SettingsIds::changePicture);
    connect(changePicture, &ButtonView::clicked, &m_viewModel, &AccountSettingsViewModel::editPicture);
    pictureControls->addWidget(changePicture);
    auto* pictureRow = new SettingsRowView(
        SettingsTexts::pictureRow, SettingsTexts::pictureRowSubtitle, false, pictureControls);
    column->addWidget(settingsCard(SettingsTexts::pictureCard, pictureRow, column));

    // Both sign-in methods share one card, so their rows go into a plain container with no gap
    // between them. The email row asks for a divider and the last row does not.
    auto* methods = new QWidget;
    methods->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* methodsLayout = new QVBoxLayout(methods);
    methodsLayout->setContentsMargins(0, 0, 0, 0);
    methodsLayout->setSpacing(0);
    const ThemedLabel::Text emailSubtitle = state.isEmailConnected
        ? ThemedLabel::Text(state.email)
        : ThemedLabel::Text(SettingsTexts::notConnected);
    auto* emailRow = new SettingsRowView(
        SettingsTexts::emailMethod, emailSubtitle, true, connectionMark(state.isEmailConnected));
    emailRow->setObjectName(SettingsIds::emailMethod);
    methodsLayout->addWidget(emailRow);
    // There are three outcomes: not connected, connected with a known address, which is shown, and
    // connected without one, which reads as connected. The address is optional, so it is
    // dereferenced only after the test.
    ThemedLabel::Text appleSubtitle = SettingsTexts::notConnected;
    if (state.isAppleConnected)
        appleSubtitle = state.appleEmail ? ThemedLabel::Text(*state.appleEmail)
                                         : ThemedLabel::Text(SettingsTexts::connected);
    auto* appleRow = new SettingsRowView(
        SettingsTexts::appleMethod, appleSubtitle, false, connectionMark(state.isAppleConnected));
    appleRow->setObjectName(SettingsIds::appleMethod);
    methodsLayout->addWidget(appleRow);
    column->addWidget(settingsCard(SettingsTexts::methodsCard, methods, column));

    auto* signOut = new ButtonView(ButtonLabels::signOut,
        { ThemeButtonVariant::secondary, ThemeButtonSize::m, ThemeButtonRole::destructive, false,
            signOutMinWidth });
    signOut->setObjectName(SettingsIds::signOutButton);
    connect(signOut, &ButtonView::clicked, &m_viewModel, &AccountSettingsViewModel::signOut);
    // The column aligns its items to the left. The holder stretches across the full width so that
    // the button can be centred inside it.
    auto* signOutHolder = new QWidget(column);
    signOutHolder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* holderLayout = new QHBoxLayout(signOutHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(signOut, 0, Qt::AlignHCenter);
    column->addWidget(signOutHolder);
    return column;
}

} // namespace tarnwick
