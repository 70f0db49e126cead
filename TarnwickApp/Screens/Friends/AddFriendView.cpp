/*
 * Shows the add-friend popup from the view model's state: the entry form while the state has no
 * page, otherwise a page built for that step. Input goes the other way, through CodeEntryPopup's
 * connections and the page's own buttons to the model, and comes back through stateChanged into
 * render(). The view remembers the page it last showed, so a state that changes only the input
 * leaves the page alone.
 */
#include "TarnwickApp/Screens/Friends/AddFriendView.h"

#include "TarnwickApp/Screens/Friends/FriendAvatarView.h"
#include "TarnwickApp/Screens/Friends/FriendsIds.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickSocial/SocialErrorText.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kAddTitle { "Mac", "friends.add.title", "Add a friend" };
constexpr LocalizedText kEntryHint { "Mac", "friends.add.entry.subtitle",
    "Enter their friend code, or paste their invite link." };
constexpr LocalizedText kPlaceholder { "Mac", "friends.add.entry.placeholder", "Friend code or link" };
constexpr LocalizedText kInvalid { "Mac", "friends.add.entry.invalid",
    "That doesn't look like a friend code." };
constexpr LocalizedText kSend { "Mac", "friends.add.send", "Send Request" };
constexpr LocalizedText kAlreadyFriends { "Mac", "friends.add.alreadyFriends", "You're already friends." };
constexpr LocalizedText kSent { "Mac", "friends.add.sent",
    "Request sent. You'll be friends once they accept." };
constexpr LocalizedText kAccepted { "Mac", "friends.add.accepted", "You're now friends." };
constexpr LocalizedText kPending { "Mac", "friends.add.pending", "You've already sent them a request." };
constexpr LocalizedText kNotFound { "Mac", "friends.add.notFound",
    "We couldn't find anyone with that code." };
constexpr LocalizedText kIsSelf { "Mac", "friends.add.isSelf", "That's your own friend code." };
constexpr LocalizedText kLimitReached { "Mac", "friends.add.limitReached",
    "You've reached the friend limit." };
constexpr int kPopupWidth = 440;

} // namespace

// The model and the image loader are held by reference and must outlive the view. m_entry lays
// itself out in this widget from the initialiser list, so its widgets exist when connectTo() and
// render() use them.
AddFriendView::AddFriendView(AddFriendPopupViewModel& viewModel, RemoteImageLoader& images, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_images(images)
    , m_entry(this, kPopupWidth, { kAddTitle, kEntryHint, kPlaceholder, kInvalid },
          { FriendsIds::addFriendField, FriendsIds::addFriendInvalid, FriendsIds::addFriendClose,
              FriendsIds::addFriendFind })
{
    setObjectName(FriendsIds::addFriendPopup);
    m_entry.connectTo(m_viewModel);
    connect(&m_viewModel, &AddFriendPopupViewModel::stateChanged, this, &AddFriendView::render);
    // Draws the state the model already holds, without waiting for a signal.
    render(m_viewModel.state());
}

// The field, the visibility of the form and the Find button are set on every call. The page and
// the focus change only when the page differs from the last one shown.
void AddFriendView::render(const AddFriendPopupViewModel::State& state)
{
    m_entry.showInput(state.input, state.isInputInvalid);
    m_entry.form->setVisible(!state.page);
    m_entry.find->setVisible(!state.page);
    m_entry.find->setEnabled(state.canFind());

    // m_shownPage starts out empty and so equals a state without a page; m_built keeps the first
    // call from being taken for a repeat. On a later call, as after a keystroke in the form, empty
    // equals empty and the method returns here.
    if (m_built && state.page == m_shownPage)
        return;
    m_built = true;
    m_shownPage = state.page;
    if (m_page) {
        // This call may come from the click of a button on the old page, so the page is hidden now
        // and deleted from the event loop, not while its button is still sending the signal.
        m_page->hide();
        m_page->deleteLater();
        m_page = nullptr;
    }
    if (state.page) {
        m_page = makePage(*state.page);
        // Index 2 follows the title at 0 and the form at 1. An old page still waiting for its
        // deletion moves to 3, where it takes no room because it is hidden.
        m_entry.layout->insertWidget(CodeEntryPopup::pageIndex, m_page);
    } else if (isVisible()) {
        // When the state drops its page, typing can go on at once. During construction the popup
        // is not visible yet and the focus is left alone.
        m_entry.field->setFocus();
    }
}

// Gives one of three layouts: a spinner, a problem over a button, or a row with the person. The
// switch sets at most one of `message` and `problem`, and the code after it chooses by which is
// set. The result has no parent until render() inserts it into the layout.
QWidget* AddFriendView::makePage(const AddFriendPage& page)
{
    using Kind = AddFriendPage::Kind;
    std::optional<LocalizedText> message;
    // Holds either a fixed text or what errorDescription() returns, hence the label's own text
    // type.
    std::optional<ThemedLabel::Text> problem;
    switch (page.kind) {
    case Kind::loading:
    case Kind::sending: {
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->addWidget(new LoadingSpinner(IconSizeToken::constant(45), holder), 0, Qt::AlignHCenter);
        return holder;
    }
    // Neither text is set, so the row below shows the person with the send button in place of a
    // message.
    case Kind::preview:
        break;
    case Kind::alreadyFriends:
        message = kAlreadyFriends;
        break;
    case Kind::sent:
        message = kSent;
        break;
    case Kind::accepted:
        message = kAccepted;
        break;
    case Kind::pending:
        message = kPending;
        break;
    case Kind::notFound:
        problem = kNotFound;
        break;
    case Kind::isSelf:
        problem = kIsSelf;
        break;
    case Kind::limitReached:
        problem = kLimitReached;
        break;
    case Kind::error:
        problem = errorDescription(page.error);
        break;
    }
    // These pages return before page.preview is read, so notFound, isSelf, limitReached and error
    // need none.
    if (problem) {
        auto* block = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
        auto* text = new ThemedLabel(*problem, FontStyleToken::bodyDefault,
            TARNWICK_COLOUR(ds.status.errorText), ThemedLabel::Lines::wrap);
        text->setObjectName(FriendsIds::addFriendMessage);
        block->addWidget(text);
        auto* again = new ButtonView(
            ButtonLabels::tryAnotherCode, { ThemeButtonVariant::tertiary, ThemeButtonSize::m });
        again->setObjectName(FriendsIds::addFriendTryAnother);
        connect(again, &QAbstractButton::clicked, &m_viewModel, &AddFriendPopupViewModel::tryAnotherCode);
        block->addWidget(again);
        return block;
    }
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::md);
    // A page without a preview still gets its row, built from a default FriendInvitePreview,
    // instead of failing on an empty optional.
    const FriendInvitePreview preview = page.preview.value_or(FriendInvitePreview {});
    row->addWidget(new FriendAvatarView(m_images, preview.avatar, 44, row));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, row);
    auto* name = new ThemedLabel(preview.username, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single, texts);
    name->setObjectName(FriendsIds::addFriendName);
    texts->addWidget(name);
    if (message) {
        auto* text = new ThemedLabel(*message, FontStyleToken::bodyDefault,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, texts);
        text->setObjectName(FriendsIds::addFriendMessage);
        texts->addWidget(text);
    }
    // The factor of 1 gives the texts the spare width, which pushes the send button to the
    // trailing edge.
    row->addWidget(texts, 1);
    // The row is shared with alreadyFriends, sent, accepted and pending, which show a message and
    // offer nothing to send.
    if (page.kind == Kind::preview) {
        auto* send
            = new ButtonView(kSend, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m }, row);
        send->setObjectName(FriendsIds::addFriendSend);
        connect(send, &QAbstractButton::clicked, &m_viewModel, &AddFriendPopupViewModel::sendRequest);
        row->addWidget(send);
    }
    return row;
}

} // namespace tarnwick
