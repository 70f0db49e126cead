/*
 * Shows the user's invite code and link, each with a copy button, in a popup of fixed width. The
 * view keeps no state of its own: clicks and keys go to the view model, and render() redraws the
 * labels and buttons from the state that the model sends back. Loading begins when the popup is
 * shown, not when it is built, so until a code arrives the constructor's first render shows a
 * placeholder.
 */
#include "Tarnwick_Mac/Screens/Friends/InviteFriendView.h"

#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "Tarnwick_Mac/Screens/Friends/FriendsIds.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kInviteTitle { "Mac", "friends.invite.title", "Invite a friend" };
constexpr LocalizedText kInviteHint { "Mac", "friends.invite.subtitle",
    "Share your code or link. Friends can add you from the tarnwick app on their iPhone or Mac." };
constexpr LocalizedText kCopyCode { "Mac", "friends.invite.copyCode", "Copy Code" };
constexpr LocalizedText kCopyLink { "Mac", "friends.invite.copyLink", "Copy Link" };
constexpr LocalizedText kCopied { "Mac", "friends.invite.copied", "Copied" };
constexpr int kInvitePopupWidth = 480;

// One line of the card: the text and, in its place once used, the "Copied" mark.
QWidget* copyRow(ThemedLabel* text, ButtonView* copy, ButtonView* copied)
{
    // The row starts without a parent and gets one when the caller adds it to the popup's layout.
    // The widgets handed in become the row's children, so the row deletes them.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(ThemeSpacing::standard().sm));
    text->setParent(row);
    // The stretch gives the text the spare width and keeps the buttons at the right edge.
    layout->addWidget(text, 1);
    layout->addWidget(copy);
    layout->addWidget(copied);
    // The mark is a button so that it looks like the one it replaces, but it is disabled and can't
    // be clicked.
    copied->setEnabled(false);
    return row;
}

} // namespace

InviteFriendView::InviteFriendView(InviteFriendViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(FriendsIds::invitePopup);
    setFixedWidth(kInvitePopupWidth);
    auto* layout = new QVBoxLayout(this);
    const int padding = qRound(ThemePadding::standard().xxl);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(qRound(ThemeSpacing::standard().lg));
    layout->addWidget(new ThemedLabel(kInviteTitle, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, this));
    layout->addWidget(new ThemedLabel(kInviteHint, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, this));

    // The code, the link and their buttons are made without a parent, because copyRow() gives them
    // their place in a row.
    m_code = new ThemedLabel(
        QString(), FontStyleToken::titleSheet, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single);
    m_code->setObjectName(FriendsIds::inviteCode);
    // Lets the user select the text with the mouse and copy it by hand, apart from the button.
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_link = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::single);
    m_link->setObjectName(FriendsIds::inviteLink);
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const ButtonView::Options copyOptions { ThemeButtonVariant::secondary, ThemeButtonSize::m };
    m_copyCode = new ButtonView(kCopyCode, copyOptions);
    m_copyCode->setObjectName(FriendsIds::copyCode);
    m_copyLink = new ButtonView(kCopyLink, copyOptions);
    m_copyLink->setObjectName(FriendsIds::copyLink);
    m_copiedCode = new ButtonView(kCopied, copyOptions);
    m_copiedLink = new ButtonView(kCopied, copyOptions);
    layout->addWidget(copyRow(m_code, m_copyCode, m_copiedCode));
    layout->addWidget(copyRow(m_link, m_copyLink, m_copiedLink));
    m_error = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.status.errorText),
        ThemedLabel::Lines::wrap, this);
    m_error->setObjectName(FriendsIds::inviteError);
    layout->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* done = new ButtonView(
        ButtonLabels::done, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
    done->setObjectName(FriendsIds::inviteDone);
    buttons->addWidget(done);
    layout->addLayout(buttons);

    connect(m_copyCode, &QAbstractButton::clicked, &m_viewModel, &InviteFriendViewModel::copyCode);
    connect(m_copyLink, &QAbstractButton::clicked, &m_viewModel, &InviteFriendViewModel::copyLink);
    connect(done, &QAbstractButton::clicked, &m_viewModel, &InviteFriendViewModel::finish);
    // Qt treats the main Return key and the keypad's Enter as two keys, so both are listed. All
    // three keys do the same as the Done button.
    for (const auto key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The keys work while the focus is in this popup or one of its children, so they don't
        // close it from elsewhere in the window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, &m_viewModel, &InviteFriendViewModel::finish);
    }
    connect(&m_viewModel, &InviteFriendViewModel::stateChanged, this, &InviteFriendView::render);
    // The signal tells of later changes alone, so the present state is drawn once by hand.
    render(m_viewModel.state());
}

void InviteFriendView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A popup shown again with its code in place doesn't load a second time; one whose earlier
    // load brought no code tries again.
    if (!m_viewModel.state().code)
        m_viewModel.startLoad();
}

void InviteFriendView::render(const InviteFriendViewModel::State& state)
{
    using Copied = InviteFriendViewModel::CopiedItem;
    // Dots stand in for the code until it is there, so the row doesn't start out empty.
    m_code->setSource(state.code.value_or(QStringLiteral("········")));
    m_link->setSource(state.link);
    m_error->setSource(state.errorText);
    // Hidden when there is no error, so that an empty label takes no room or spacing in the
    // layout.
    m_error->setVisible(!state.errorText.isEmpty());
    // Both buttons wait for the code, the link's too: without a code there is nothing to share.
    m_copyCode->setEnabled(state.code.has_value());
    m_copyLink->setEnabled(state.code.has_value());
    // `copied` holds one value, so at most one row shows its mark. After the code and then the
    // link are copied, it is `link`: the link's button gives way to the mark and the code's button
    // comes back.
    m_copyCode->setVisible(state.copied != Copied::code);
    m_copiedCode->setVisible(state.copied == Copied::code);
    m_copyLink->setVisible(state.copied != Copied::link);
    m_copiedLink->setVisible(state.copied == Copied::link);
}

} // namespace tarnwick
