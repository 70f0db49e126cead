/*
 * Turns a locker invite into a join request: the text is parsed to a code, startLookup creates the
 * model that loads the preview, and sendRequest passes the user's consent on to it. makeState
 * gathers the input, the error flag and the lookup's view into one State, which refresh publishes
 * when it differs from m_state. submit works only without a lookup, and tryAnotherCode removes the
 * lookup so that it works again.
 */
#include "Tarnwick_Mac/Social/JoinLockerPopupViewModel.h"

#include "TarnwickCore/Social/InviteCode.h"

namespace tarnwick {

JoinLockerPopupViewModel::JoinLockerPopupViewModel(
    std::optional<QString> initialText, MakeLookup makeLookup, std::function<void()> onClose, QObject* parent)
    : QObject(parent)
    , m_makeLookup(std::move(makeLookup))
    , m_onClose(std::move(onClose))
    , m_input(initialText.value_or(QString()))
{
    if (initialText) {
        // Text without a code just fills the input, with no error shown until a submit fails.
        if (const auto code = LockerInviteCode::parse(*initialText))
            startLookup(*code);
    }
    m_state = makeState();
}

JoinLockerPopupViewModel::~JoinLockerPopupViewModel() = default;

void JoinLockerPopupViewModel::setInput(const QString& text)
{
    m_input = text;
    refresh();
}

void JoinLockerPopupViewModel::submit()
{
    if (m_lookup)
        return;
    if (const auto code = LockerInviteCode::parse(m_input)) {
        m_invalid = false;
        startLookup(*code);
    } else {
        m_invalid = true;
    }
    refresh();
}

void JoinLockerPopupViewModel::tryAnotherCode()
{
    if (!m_lookup)
        return;
    // A lookup still running finds its model gone and changes nothing.
    m_lookup.release()->deleteLater();
    m_invalid = false;
    refresh();
}

void JoinLockerPopupViewModel::sendRequest()
{
    // Only from the preview, so a request already on its way is not sent again.
    if (m_lookup && m_lookup->state().currentView.kind == JoinLockerPage::Kind::inviteSummary)
        m_lookup->sendJoinRequest();
}

void JoinLockerPopupViewModel::close()
{
    if (m_onClose)
        m_onClose();
}

void JoinLockerPopupViewModel::startLookup(const QString& code)
{
    m_lookup = m_makeLookup(code);
    connect(m_lookup.get(), &JoinLockerViewModel::stateChanged, this, &JoinLockerPopupViewModel::refresh);
    m_lookup->loadPreview();
}

JoinLockerPopupViewModel::State JoinLockerPopupViewModel::makeState() const
{
    State state { m_input, m_invalid, std::nullopt, std::nullopt };
    if (m_lookup) {
        // The page has a value exactly while a lookup exists, so observers can tell the input step
        // by its absence.
        state.page = m_lookup->state().currentView;
        state.preview = m_lookup->state().lockerPreview;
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
