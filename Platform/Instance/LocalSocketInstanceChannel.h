#pragma once

#include "Platform/Instance/InstanceChannel.h"
#include "Platform/Processes/FileLock.h"
#include "Platform/Sockets/RefusalLog.h"
#include "TarnwickCore/Clock.h"

#include <functional>
#include <memory>

namespace tarnwick::platform {

class LocalSocketListener;

// The instance channel over a local socket in a folder only this user can enter (the runtime folder
// by default). The running instance holds a kernel lock on that folder (one channel per folder; the
// runtime folder cannot be removed or renamed by its user, unlike a lock file); it takes connections only
// from processes of the same user, a few at a time, and reads at most a few addresses of limited length
// from each; a line longer than that is dropped whole, and a connection that sends no full line for a
// few seconds is closed. When the socket stops listening (accepting at the file limit ends it) or its
// file is removed or replaced, it listens again: told so by its folder, and trying with a growing delay
// only until listening works again. Something put at its path that is not a socket is left alone; the
// channel listens again once it is gone. Refused connections are logged at most once a minute.
class LocalSocketInstanceChannel final : public InstanceChannel
{
    Q_OBJECT

public:
    static constexpr int maxUrlLength = 8192;
    static constexpr int maxUrlsPerConnection = 8;
    static constexpr int maxConnections = 8;
    static constexpr int lineTimeoutMs = 5000;
    // Between tries to listen again, while it fails: doubling from the first to the last.
    static constexpr int listenRetryFirstMs = 1000;
    static constexpr int listenRetryMaxMs = 30000;
    // How claimWhenFree() waits: this many tries, this far apart.
    static constexpr int claimAttempts = 100;
    static constexpr int claimPauseMs = 100;

    // `name`: the program's identifier; `folder`: where socket and lock live (empty: the runtime folder);
    // `timers`: null for Qt's timers; otherwise it must outlive the channel.
    explicit LocalSocketInstanceChannel(
        QString name, QString folder = {}, TimerFactory* timers = nullptr, QObject* parent = nullptr);
    ~LocalSocketInstanceChannel() override;

    bool claim() override;
    // Refuses (false, nothing sent) an address longer than maxUrlLength or more than
    // maxUrlsPerConnection of them. The running instance answers each line it took with a line
    // feed; the addresses count as handed over only once all of them are answered.
    bool sendToRunningInstance(const QList<QUrl>& urls) override;
    // Stops listening for good; the lock stays held until the channel goes.
    void withdraw() override;
    bool claimWhenFree() override;
    // Tries claimAttempts times, claimPauseMs apart; an address the channel cannot carry fails at once.
    HandOver handOverOrClaim(const QList<QUrl>& urls) override;
    // What claimWhenFree() and handOverOrClaim() do between tries (default: sleeps claimPauseMs); tests step
    // it.
    void setPauseBetweenClaims(std::function<void()> pause) { m_pause = std::move(pause); }

    QString socketPath() const;
    // Listening, and the socket's path leads to it.
    bool isListening() const;
    // The clock that paces the log lines about refused connections (default: the system's); it must
    // outlive the channel.
    void setClock(const Clock& clock);

private:
    void acceptConnections();
    void listenAgainIfStopped();
    // Tries to listen again after a growing delay.
    void retryLater(const QString& why);

    QString m_name;
    QString m_folder;
    std::unique_ptr<TimerFactory> m_ownTimers;
    TimerFactory& m_timers;
    std::unique_ptr<FileLock> m_lock;
    LocalSocketListener* m_listener;
    std::unique_ptr<RepeatingTimer> m_listenCheck;
    int m_listenRetryMs = 0;
    SystemClock m_systemClock;
    RefusalLog m_otherUsers { m_systemClock };
    RefusalLog m_overCap { m_systemClock };
    int m_connections = 0;
    bool m_withdrawn = false;
    std::function<void()> m_pause;
};

} // namespace tarnwick::platform
