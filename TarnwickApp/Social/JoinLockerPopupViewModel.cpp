/*
 * Puts a code-entry form and the lookup of an accepted code behind a single state. User actions go
 * to the entry object, after which the state is rebuilt from it; changes inside the lookup take
 * the same path through its signal. Listeners therefore hear of a change from either side once,
 * and not at all when nothing differs.
 */
#include "TarnwickApp/Social/JoinLockerPopupViewModel.h"

#include "TarnwickCore/Social/InviteCode.h"

namespace tarnwick {

JoinLockerPopupViewModel::JoinLockerPopupViewModel(
    std::optional<QString> initialText, MakeLookup makeLookup, std::function<void()> onClose, QObject* parent)
    : QObject(parent)
    , m_onClose(std::move(onClose))
    , m_entry([](const QString& text) { return LockerInviteCode::parse(text); }, std::move(makeLookup),
          [this](JoinLockerViewModel& lookup) {
              // Runs for a new lookup, whose page changes then reach this popup's state.
              connect(&lookup, &JoinLockerViewModel::stateChanged, this, &JoinLockerPopupViewModel::refresh);
          })
{
    // Opened in the body, when m_state already exists, because a lookup started here is connected
    // to refresh(), which compares with it.
    m_entry.open(initialText, [](const QString& text) { return LockerInviteCode::parse(text); });
    m_state = makeState();
}

JoinLockerPopupViewModel::~JoinLockerPopupViewModel() = default;

void JoinLockerPopupViewModel::setInput(const QString& text)
{
    m_entry.setInput(text);
    refresh();
}

void JoinLockerPopupViewModel::submit()
{
    m_entry.submit();
    refresh();
}

void JoinLockerPopupViewModel::tryAnotherCode()
{
    if (m_entry.tryAnother())
        refresh();
}

// Nothing is awaited here: what the lookup reports about the request arrives through its
// stateChanged signal.
void JoinLockerPopupViewModel::sendRequest()
{
    // Only from the preview, so a request already on its way is not sent again.
    JoinLockerViewModel* lookup = m_entry.lookup();
    if (lookup && lookup->state().currentView.kind == JoinLockerPage::Kind::inviteSummary)
        lookup->sendJoinRequest();
}

void JoinLockerPopupViewModel::close()
{
    if (m_onClose)
        m_onClose();
}

JoinLockerPopupViewModel::State JoinLockerPopupViewModel::makeState() const
{
    // Filled by position: input, invalid flag, page, preview. The last two stay empty without a
    // lookup, which is how the view knows to show the form.
    State state { m_entry.input(), m_entry.isInvalid(), std::nullopt, std::nullopt };
    if (const JoinLockerViewModel* lookup = m_entry.lookup()) {
        state.page = lookup->state().currentView;
        state.preview = lookup->state().lockerPreview;
    }
    return state;
}

void JoinLockerPopupViewModel::refresh()
{
    State next = makeState();
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
