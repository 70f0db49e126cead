/*
 * Turns the answers of two injected actions into popup pages. loadPreview() maps the status of the
 * looked-up code to a page; sendRequest() shows the sending page and starts send(), which maps the
 * result. Both awaits go through attempt(), so a failure comes back as a value and is sorted by
 * friendErrorKind() and pageForError(). Page changes pass through setCurrentPage(), which writes
 * the state and emits stateChanged().
 */
#include "TarnwickSocial/AddFriendViewModel.h"

#include "TarnwickCore/DetailedError.h"
#include "TarnwickSocial/Attempt.h"
#include "TarnwickSocial/SocialErrorText.h"

#include <QPointer>

namespace tarnwick {
namespace {

// Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null; an
// error of another type gives nullopt.
std::optional<FriendError::Kind> friendErrorKind(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FriendError& friendError) {
        return friendError.kind();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

bool AddFriendPage::operator==(const AddFriendPage& other) const
{
    if (kind != other.kind)
        return false;
    // Two exception_ptrs would compare by identity, so the same failure met twice would count as a
    // new page; the texts are compared instead.
    if (kind == Kind::error)
        return errorDescription(error) == errorDescription(other.error);
    return preview == other.preview;
}

AddFriendViewModel::AddFriendViewModel(QString code, bool canAddFriends,
    PreviewAction fetchInvitePreviewAction, SendAction sendRequestAction, QObject* parent)
    : QObject(parent)
    , m_code(std::move(code))
    , m_canAddFriends(canAddFriends)
    , m_fetchPreview(std::move(fetchInvitePreviewAction))
    , m_sendRequest(std::move(sendRequestAction))
{ }

void AddFriendViewModel::setCurrentPage(const AddFriendPage& page)
{
    // An equal page emits nothing, so listeners hear only of real changes.
    if (m_state.currentPage == page)
        return;
    m_state.currentPage = page;
    Q_EMIT stateChanged();
}

AddFriendPage AddFriendViewModel::pageForError(const std::exception_ptr& error)
{
    using Kind = AddFriendPage::Kind;
    // An error that is not a FriendError borrows alreadyFriends here merely to reach the shared
    // break, and so ends as an error page.
    switch (friendErrorKind(error).value_or(FriendError::Kind::alreadyFriends)) {
    case FriendError::Kind::notFound:
        return AddFriendPage::of(Kind::notFound);
    case FriendError::Kind::isSelf:
        return AddFriendPage::of(Kind::isSelf);
    case FriendError::Kind::limitReached:
        return AddFriendPage::of(Kind::limitReached);
    case FriendError::Kind::alreadyFriends:
    case FriendError::Kind::requestAlreadySent:
    case FriendError::Kind::tooManyPendingRequests:
        break;
    }
    return AddFriendPage::failed(error);
}

QCoro::Task<> AddFriendViewModel::loadPreview()
{
    using Kind = AddFriendPage::Kind;
    if (!(m_state.currentPage == AddFriendPage::of(Kind::loading)))
        co_return;
    // The popup can be destroyed during the await, so self is tested before any member is touched
    // again.
    QPointer<AddFriendViewModel> self(this);
    const Attempt<FriendInvitePreview> answer = co_await attempt(m_fetchPreview(m_code));
    // A closed popup, or an answer for the previous account, changes nothing.
    if (!self || isCancellationError(answer.failure))
        co_return;
    // attempt() fills either value or failure, so without a value the failure is non-null, as
    // friendErrorKind() requires.
    if (!answer.value) {
        setCurrentPage(pageForError(answer.failure));
        co_return;
    }
    const std::optional<FriendInvitePreview>& preview = answer.value;
    using Status = FriendInvitePreview::Status;
    switch (preview->status) {
    case Status::isSelf:
        setCurrentPage(AddFriendPage::of(Kind::isSelf));
        break;
    case Status::alreadyFriends:
        setCurrentPage(AddFriendPage::withPreview(Kind::alreadyFriends, *preview));
        break;
    case Status::pending:
        setCurrentPage(AddFriendPage::withPreview(Kind::pending, *preview));
        break;
    // m_canAddFriends is consulted only for none: an incoming request still shows its preview when
    // the flag is false.
    case Status::incoming:
        setCurrentPage(AddFriendPage::withPreview(Kind::preview, *preview));
        break;
    case Status::none:
        setCurrentPage(m_canAddFriends ? AddFriendPage::withPreview(Kind::preview, *preview)
                                       : AddFriendPage::of(Kind::limitReached));
        break;
    }
}

void AddFriendViewModel::sendRequest(const FriendInvitePreview& preview)
{
    setCurrentPage(AddFriendPage::of(AddFriendPage::Kind::sending));
    // Runs on by itself; the page follows the answer.
    [[maybe_unused]] auto task = send(preview);
}

// Takes the preview by value because the coroutine outlives the call to sendRequest(), whose
// argument is only a reference.
QCoro::Task<> AddFriendViewModel::send(FriendInvitePreview preview)
{
    using Kind = AddFriendPage::Kind;
    QPointer<AddFriendViewModel> self(this);
    const Attempt<FriendRequestResult> answer = co_await attempt(m_sendRequest(m_code));
    if (!self || isCancellationError(answer.failure))
        co_return;
    if (answer.value) {
        setCurrentPage(AddFriendPage::withPreview(
            *answer.value == FriendRequestResult::accepted ? Kind::accepted : Kind::sent, preview));
        co_return;
    }
    const std::exception_ptr& failure = answer.failure;
    const auto kind = friendErrorKind(failure);
    // These two kinds are handled before pageForError(), which has no preview to show and would
    // turn both into error pages.
    if (kind == FriendError::Kind::alreadyFriends)
        setCurrentPage(AddFriendPage::withPreview(Kind::alreadyFriends, preview));
    else if (kind == FriendError::Kind::requestAlreadySent)
        setCurrentPage(AddFriendPage::withPreview(Kind::pending, preview));
    else
        setCurrentPage(pageForError(failure));
}

} // namespace tarnwick
