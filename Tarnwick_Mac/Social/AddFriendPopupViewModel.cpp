/*
 * Runs the add-friend popup: the input text becomes a code, the code a lookup, and the lookup's
 * page a part of the published State. m_lookup decides the phase: while it exists submit does
 * nothing, and tryAnotherCode drops it to return to the input. Changes end in refresh, which
 * compares and signals.
 */
#include "Tarnwick_Mac/Social/AddFriendPopupViewModel.h"

#include "TarnwickCore/Social/InviteCode.h"

namespace tarnwick {

AddFriendPopupViewModel::AddFriendPopupViewModel(
    std::optional<QString> initialText, MakeLookup makeLookup, std::function<void()> onClose, QObject* parent)
    : QObject(parent)
    , m_makeLookup(std::move(makeLookup))
    , m_onClose(std::move(onClose))
    , m_input(initialText.value_or(QString()))
{
    if (initialText) {
        if (const auto code = FriendInviteCode::normalize(*initialText))
            startLookup(*code);
    }
    // Assigned directly instead of through refresh, since no observer can be connected to this
    // object yet.
    m_state = { m_input, m_invalid, m_lookup ? std::optional(m_lookup->state().currentPage) : std::nullopt };
}

AddFriendPopupViewModel::~AddFriendPopupViewModel() = default;

std::optional<QString> AddFriendPopupViewModel::extractCode(const QString& text)
{
    return FriendInviteCode::parse(text);
}

void AddFriendPopupViewModel::setInput(const QString& text)
{
    m_input = text;
    refresh();
}

void AddFriendPopupViewModel::submit()
{
    if (m_lookup)
        return;
    if (const auto code = extractCode(m_input)) {
        m_invalid = false;
        startLookup(*code);
    } else {
        // Editing the text does not clear this; a submit that finds a code does.
        m_invalid = true;
    }
    refresh();
}

void AddFriendPopupViewModel::tryAnotherCode()
{
    if (!m_lookup)
        return;
    // A lookup still running finds its model gone and changes nothing.
    m_lookup.release()->deleteLater();
    m_invalid = false;
    refresh();
}

void AddFriendPopupViewModel::sendRequest()
{
    if (!m_lookup)
        return;
    const AddFriendPage& page = m_lookup->state().currentPage;
    if (page.kind == AddFriendPage::Kind::preview && page.preview)
        m_lookup->sendRequest(*page.preview);
}

void AddFriendPopupViewModel::close()
{
    if (m_onClose)
        m_onClose();
}

void AddFriendPopupViewModel::startLookup(const QString& code)
{
    m_lookup = m_makeLookup(code);
    // Connected before loadPreview, so a state change made during that call is not missed. The
    // factory must return an object, as it is used unchecked.
    connect(m_lookup.get(), &AddFriendViewModel::stateChanged, this, &AddFriendPopupViewModel::refresh);
    m_lookup->loadPreview();
}

void AddFriendPopupViewModel::refresh()
{
    // A late signal from a dropped lookup builds an equal state here, because only the current
    // m_lookup is read, and so goes no further.
    State next { m_input, m_invalid, m_lookup ? std::optional(m_lookup->state().currentPage) : std::nullopt };
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
