/*
 * Turns an invite code into a sequence of popup pages. loadPreview() picks the first page from the
 * joining limit, a held preview or a fetched one, and sendJoinRequest() shows the sending page and
 * lets send() replace it when the answer comes. Both map failures to pages through LockerError
 * kinds, and the page's outcome name is what analytics receives. Either wait can outlast the
 * popup, so the model is watched through a QPointer, and send() copies what it still needs
 * beforehand.
 */
#include "TarnwickSocial/JoinLockerViewModel.h"

#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Social/LockerRules.h"
#include "TarnwickSocial/Attempt.h"
#include "TarnwickSocial/SocialAnalyticsEvent.h"
#include "TarnwickSocial/SocialErrorText.h"

#include <QPointer>

namespace tarnwick {
namespace {

// Rethrows the stored exception to learn its type, which is the standard way to look inside an
// exception_ptr. The pointer must not be null; both callers reach this after a failure.
std::optional<LockerError> asLockerError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const LockerError& lockerError) {
        return lockerError;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

QString JoinLockerPage::outcomeName() const
{
    switch (kind) {
    case Kind::inviteSummary:
        return QStringLiteral("can_join");
    case Kind::lockerIsFull:
        return QStringLiteral("full");
    case Kind::lockerNotFound:
        return QStringLiteral("not_found");
    case Kind::invitePending:
        return QStringLiteral("pending");
    case Kind::alreadyAMember:
        return QStringLiteral("already_member");
    case Kind::joinedMaxLockers:
        return QStringLiteral("max_joined");
    case Kind::inviteError:
        return QStringLiteral("error");
    case Kind::loading:
    case Kind::inviteSending:
    case Kind::inviteSent:
        return QStringLiteral("other");
    }
    // Reached only for a value outside the enum. The switch has no default, so compilers can warn
    // when a new kind is not handled.
    return {};
}

bool JoinLockerPage::operator==(const JoinLockerPage& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::inviteSummary:
    case Kind::lockerIsFull:
        // Two pages without a preview are equal, and one with and one without are not. Other
        // preview fields are ignored: the same locker going from 3 to 4 members is still the same
        // page.
        return lockerPreview.has_value() == other.lockerPreview.has_value()
            && (!lockerPreview || lockerPreview->id == other.lockerPreview->id);
    case Kind::inviteError:
        // Copies of one failure may be different exception objects, so the text is compared and
        // not the pointer.
        return errorDescription(error) == errorDescription(other.error);
    case Kind::loading:
    case Kind::lockerNotFound:
    case Kind::inviteSending:
    case Kind::inviteSent:
    case Kind::invitePending:
    case Kind::alreadyAMember:
    case Kind::joinedMaxLockers:
        return true;
    }
    return true;
}

JoinLockerViewModel::JoinLockerViewModel(QString code, bool canJoinLockers,
    PreviewAction fetchInvitePreviewAction, SendAction sendJoinRequestAction, AnalyticsTracking& analytics,
    QObject* parent)
    : QObject(parent)
    , m_code(std::move(code))
    , m_canJoinLockers(canJoinLockers)
    , m_fetchPreview(std::move(fetchInvitePreviewAction))
    , m_sendJoinRequest(std::move(sendJoinRequestAction))
    , m_analytics(analytics)
{ }

void JoinLockerViewModel::setCurrentView(const JoinLockerPage& page)
{
    // Page equality decides whether anyone is told, so a summary page for the same locker id
    // neither replaces the held page nor emits a signal.
    if (m_state.currentView == page)
        return;
    m_state.currentView = page;
    Q_EMIT stateChanged();
}

void JoinLockerViewModel::setLockerPreview(const std::optional<LockerInvitePreview>& preview)
{
    if (m_state.lockerPreview == preview)
        return;
    m_state.lockerPreview = preview;
    Q_EMIT stateChanged();
}

JoinLockerPage JoinLockerViewModel::pageForPreview(const LockerInvitePreview& preview)
{
    using Kind = JoinLockerPage::Kind;
    // Membership comes before the size check, so a member of a full locker sees alreadyAMember and
    // not lockerIsFull.
    switch (preview.status) {
    case LockerInvitePreview::Status::member:
        return JoinLockerPage::of(Kind::alreadyAMember);
    case LockerInvitePreview::Status::pending:
        return JoinLockerPage::of(Kind::invitePending);
    case LockerInvitePreview::Status::none:
        break;
    }
    // A locker with exactly maxMembers members is already full.
    if (preview.memberCount >= LockerRules::maxMembers)
        return JoinLockerPage::withPreview(Kind::lockerIsFull, preview);
    return JoinLockerPage::withPreview(Kind::inviteSummary, preview);
}

QCoro::Task<> JoinLockerViewModel::loadPreview()
{
    using Kind = JoinLockerPage::Kind;
    // At the joining limit the invite is not looked up at all, so the event normally carries no
    // member count.
    if (!m_canJoinLockers) {
        const JoinLockerPage page = JoinLockerPage::of(Kind::joinedMaxLockers);
        trackInviteOpened(page);
        setCurrentView(page);
        co_return;
    }
    // A preview already held is shown again without a new request and without a second
    // invite-opened event.
    if (m_state.lockerPreview) {
        setCurrentView(pageForPreview(*m_state.lockerPreview));
        co_return;
    }
    setCurrentView(JoinLockerPage::of(Kind::loading));
    QPointer<JoinLockerViewModel> self(this);
    const Attempt<LockerInvitePreview> answer = co_await attempt(m_fetchPreview(m_code));
    // A closed popup, or an answer for the previous account, changes nothing.
    if (!self || isCancellationError(answer.failure))
        co_return;
    const std::exception_ptr& failure = answer.failure;
    if (answer.value) {
        // Must come before the tracking below, because trackInviteOpened reads the member count
        // from the held preview and not from the page.
        setLockerPreview(answer.value);
        const JoinLockerPage page = pageForPreview(*answer.value);
        trackInviteOpened(page);
        setCurrentView(page);
        co_return;
    }
    // There is no value here, so the failure is set, as asLockerError needs.
    const auto lockerError = asLockerError(failure);
    if (lockerError && lockerError->kind() == LockerError::Kind::inviteNotFound) {
        const JoinLockerPage page = JoinLockerPage::of(Kind::lockerNotFound);
        trackInviteOpened(page);
        setCurrentView(page);
        co_return;
    }
    // Other failures show the error page without an invite-opened event. No preview is stored, so
    // calling loadPreview again repeats the request.
    setCurrentView(JoinLockerPage::failed(failure));
}

void JoinLockerViewModel::sendJoinRequest()
{
    setCurrentView(JoinLockerPage::of(JoinLockerPage::Kind::inviteSending));
    // Runs on by itself; the page follows the answer.
    [[maybe_unused]] auto task = send();
}

QCoro::Task<> JoinLockerViewModel::send()
{
    QPointer<JoinLockerViewModel> self(this);
    // The model may be destroyed during the wait, so the tracker and the preview are taken into
    // locals first. The tracker is still a reference and must outlive the request.
    AnalyticsTracking& analytics = m_analytics;
    const std::optional<LockerInvitePreview> preview = m_state.lockerPreview;
    const std::optional<int> memberCount = preview ? std::optional<int>(preview->memberCount) : std::nullopt;
    const std::exception_ptr failure = (co_await attempt(m_sendJoinRequest(m_code))).failure;
    // A cancelled request changes no page and sends no event.
    if (isCancellationError(failure))
        co_return;
    // A successful request is tracked even if the popup has closed; only the page change needs the
    // model.
    if (!failure) {
        analytics.track(SocialAnalyticsEvent::lockerJoinRequested(memberCount));
        if (self)
            setCurrentView(JoinLockerPage::of(JoinLockerPage::Kind::inviteSent));
        co_return;
    }
    // Stays the error page for anything that is not a LockerError. A living model goes through the
    // virtual pageForError, so a subclass can choose the page; a destroyed one uses the static
    // function with the copied preview.
    JoinLockerPage page = JoinLockerPage::failed(failure);
    // A closed popup still reports why the request failed.
    if (const auto lockerError = asLockerError(failure))
        page = self ? pageForError(*lockerError) : pageForErrorWith(*lockerError, preview);
    // The event takes its name from the page: a lockerFull error with a preview gives "full", and
    // without one gives "error".
    analytics.track(SocialAnalyticsEvent::lockerJoinFailed(page.outcomeName()));
    if (self)
        setCurrentView(page);
}

void JoinLockerViewModel::trackInviteOpened(const JoinLockerPage& page)
{
    const auto& preview = m_state.lockerPreview;
    m_analytics.track(SocialAnalyticsEvent::lockerInviteOpened(
        page.outcomeName(), preview ? std::optional<int>(preview->memberCount) : std::nullopt));
}

JoinLockerPage JoinLockerViewModel::pageForError(const LockerError& error) const
{
    return pageForErrorWith(error, m_state.lockerPreview);
}

JoinLockerPage JoinLockerViewModel::pageForErrorWith(
    const LockerError& error, const std::optional<LockerInvitePreview>& preview)
{
    using Kind = JoinLockerPage::Kind;
    switch (error.kind()) {
    case LockerError::Kind::inviteNotFound:
        return JoinLockerPage::of(Kind::lockerNotFound);
    case LockerError::Kind::inviteAlreadySent:
        return JoinLockerPage::of(Kind::invitePending);
    case LockerError::Kind::alreadyAMember:
        return JoinLockerPage::of(Kind::alreadyAMember);
    case LockerError::Kind::lockerFull:
        // The full page shows a locker, so without a preview the error page takes its place.
        if (preview)
            return JoinLockerPage::withPreview(Kind::lockerIsFull, *preview);
        return JoinLockerPage::failed(std::make_exception_ptr(error));
    case LockerError::Kind::joinedMaxLockers:
        return JoinLockerPage::of(Kind::joinedMaxLockers);
    // These kinds have no page of their own. They are listed instead of using a default so that a
    // new kind stands out.
    case LockerError::Kind::lockerNotFound:
    case LockerError::Kind::inviteSendFailed:
    case LockerError::Kind::notAdmin:
    case LockerError::Kind::notInLocker:
        break;
    }
    return JoinLockerPage::failed(std::make_exception_ptr(error));
}

} // namespace tarnwick
