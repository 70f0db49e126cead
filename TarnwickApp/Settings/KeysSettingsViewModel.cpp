/*
 * Turns the account's sign-in and the answer of KeyRepository::fetchKeys into one card state.
 * load() runs on construction, when the sign-in flips and on tryAgain(); it leaves its result in
 * m_keys and m_hasFailedFirstLoad, and refresh() derives the card from those two and the sign-in.
 * m_epoch numbers the loads, so an answer counts only while its load is the newest.
 */
#include "TarnwickApp/Settings/KeysSettingsViewModel.h"

#include "TarnwickApp/Shell/AccountSource.h"
#include "TarnwickCore/KeyRepository.h"

#include <QPointer>

namespace tarnwick {

KeysSettingsViewModel::KeysSettingsViewModel(KeyRepository& keys, AccountSource& account, QObject* parent)
    : QObject(parent)
    , m_repository(keys)
    , m_account(account)
    , m_wasSignedIn(isSignedIn())
{
    connect(&account, &AccountSource::accountChanged, this, [this] {
        if (isSignedIn() == m_wasSignedIn)
            return;
        m_wasSignedIn = isSignedIn();
        load();
    });
    load();
}

bool KeysSettingsViewModel::isSignedIn() const
{
    return m_account.account().status == AccountSnapshot::Status::signedIn;
}

void KeysSettingsViewModel::tryAgain()
{
    load();
}

QCoro::Task<> KeysSettingsViewModel::load()
{
    const quint64 epoch = ++m_epoch;
    if (!isSignedIn()) {
        m_keys.reset();
        m_hasFailedFirstLoad = false;
        refresh();
        co_return;
    }
    m_hasFailedFirstLoad = false;
    refresh();
    QPointer<KeysSettingsViewModel> self(this);
    std::optional<std::vector<RegisteredKey>> fetched;
    try {
        fetched = co_await m_repository.fetchKeys();
    } catch (...) {
        // Neither shown nor logged: the card offers another try.
    }
    // The model can be destroyed during the wait, so self is tested first: m_epoch may be read
    // only while the model exists.
    if (!self || epoch != m_epoch)
        co_return;
    // A failed reload leaves m_keys alone: with 3 keys held the card stays listed, with none
    // fetched yet it turns to failed.
    if (fetched)
        m_keys = QList<RegisteredKey>(fetched->begin(), fetched->end());
    else
        m_hasFailedFirstLoad = !m_keys.has_value();
    refresh();
}

void KeysSettingsViewModel::refresh()
{
    State next;
    if (!isSignedIn())
        next.card = Card::signedOut;
    else if (m_hasFailedFirstLoad)
        next.card = Card::failed;
    else if (!m_keys)
        next.card = Card::loading;
    else if (m_keys->isEmpty())
        next.card = Card::empty;
    else {
        next.card = Card::listed;
        next.keys = *m_keys;
    }
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
