#pragma once

#include "TarnwickCore/RegisteredKey.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

namespace tarnwick {

class AccountSource;
class KeyRepository;

// The keys section: the physical keys registered to the signed-in account, read from the backend
// each time the section is shown and again when the sign-in changes. It only shows them.
class KeysSettingsViewModel final : public QObject
{
    Q_OBJECT
public:
    enum class Card
    {
        signedOut,
        failed,
        loading,
        empty,
        listed
    };

    struct State
    {
        Card card = Card::signedOut;
        QList<RegisteredKey> keys;
        bool operator==(const State&) const = default;
    };

    KeysSettingsViewModel(KeyRepository& keys, AccountSource& account, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void tryAgain();

public:
    // Never throws. A failure keeps keys already shown; without any it shows the failed card. An answer
    // that comes after a sign-in change (or after the model is gone) is dropped.
    QCoro::Task<> load();

Q_SIGNALS:
    void stateChanged(const tarnwick::KeysSettingsViewModel::State& state);

private:
    void refresh();
    bool isSignedIn() const;

    KeyRepository& m_repository;
    AccountSource& m_account;
    std::optional<QList<RegisteredKey>> m_keys;
    bool m_hasFailedFirstLoad = false;
    bool m_wasSignedIn = false;
    quint64 m_epoch = 0;
    State m_state;
};

} // namespace tarnwick
