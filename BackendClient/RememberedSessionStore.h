#pragma once

#include "BackendClient/SessionStore.h"
#include "TarnwickCore/Settings.h"

#include <memory>

namespace tarnwick::backend {

// Whether a session was left in the secret store, kept in the preferences (never the session itself).
inline constexpr SettingKey<bool> sessionStoredKey { "backend.sessionStored", false };

// Puts a record of whether a session is stored in front of a slow store (the desktop's secret store,
// which a read starts as a service). A start with nothing stored then never reaches that store. Until
// the record is first written (a first run, an older version's preferences) the store is asked. The
// record says "stored" before a save begins, so a save cut short costs at most one needless read.
class RememberedSessionStore final : public SessionStore
{
public:
    RememberedSessionStore(std::unique_ptr<SessionStore> store, Settings& settings);
    ~RememberedSessionStore() override;

    QCoro::Task<std::optional<QByteArray>> load() override;
    QCoro::Task<> save(QByteArray bytes) override;
    QCoro::Task<> remove() override;

private:
    std::unique_ptr<SessionStore> m_store;
    Settings& m_settings;
};

} // namespace tarnwick::backend
