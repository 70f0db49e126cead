/*
 * Joins the code form and the friend lookup into one state value for the popup's view. The form
 * entry decides when a lookup exists, and the lookup's page becomes part of the state. Typing,
 * submitting and the lookup's own changes end in refresh(), which rebuilds the state and emits
 * when it differs.
 */
#include "TarnwickApp/Social/AddFriendPopupViewModel.h"

#include "TarnwickCore/Social/InviteCode.h"

namespace tarnwick {

AddFriendPopupViewModel::AddFriendPopupViewModel(
    std::optional<QString> initialText, MakeLookup makeLookup, std::function<void()> onClose, QObject* parent)
    : QObject(parent)
    , m_onClose(std::move(onClose))
    , m_entry(
          &AddFriendPopupViewModel::extractCode, std::move(makeLookup), [this](AddFriendViewModel& lookup) {
              // Connected before the lookup loads its preview, so the first change of its page is
              // already followed.
              connect(&lookup, &AddFriendViewModel::stateChanged, this, &AddFriendPopupViewModel::refresh);
          })
{
    // Runs in the body, once all members exist, because a lookup started here may call refresh()
    // before the constructor ends.
    m_entry.open(initialText, [](const QString& text) { return FriendInviteCode::normalize(text); });
    m_state = makeState();
}

AddFriendPopupViewModel::~AddFriendPopupViewModel() = default;

std::optional<QString> AddFriendPopupViewModel::extractCode(const QString& text)
{
    return FriendInviteCode::parse(text);
}

void AddFriendPopupViewModel::setInput(const QString& text)
{
    m_entry.setInput(text);
    refresh();
}

void AddFriendPopupViewModel::submit()
{
    m_entry.submit();
    refresh();
}

void AddFriendPopupViewModel::tryAnotherCode()
{
    // The old lookup is deleted later and stays connected until then. A late signal from it does
    // no harm, since makeState() no longer sees it.
    if (m_entry.tryAnother())
        refresh();
}

void AddFriendPopupViewModel::sendRequest()
{
    AddFriendViewModel* lookup = m_entry.lookup();
    if (!lookup)
        return;
    // A request needs a loaded preview; on another page the call does nothing.
    const AddFriendPage& page = lookup->state().currentPage;
    if (page.kind == AddFriendPage::Kind::preview && page.preview)
        lookup->sendRequest(*page.preview);
}

void AddFriendPopupViewModel::close()
{
    if (m_onClose)
        m_onClose();
}

AddFriendPopupViewModel::State AddFriendPopupViewModel::makeState() const
{
    const AddFriendViewModel* lookup = m_entry.lookup();
    return { m_entry.input(), m_entry.isInvalid(),
        lookup ? std::optional(lookup->state().currentPage) : std::nullopt };
}

void AddFriendPopupViewModel::refresh()
{
    State next = makeState();
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
