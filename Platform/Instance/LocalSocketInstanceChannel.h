#pragma once

#include "Platform/Instance/InstanceChannel.h"
#include "Platform/Processes/FileLock.h"
#include "TarnwickCore/Clock.h"

#include <QLocalServer>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace tarnwick::platform {

// The instance channel over a local socket in a folder only this user can enter (the runtime folder
// by default). The running instance holds a kernel lock on that folder (one channel per folder; the
// runtime folder cannot be removed or renamed by its user, unlike a lock file); it takes connections only
// from processes of the same user, a few at a time, and reads at most a few addresses of limited length
// from each; a line longer than that is dropped whole, and a connection that sends no full line for a
// few seconds is closed. When the socket stops listening (accepting at the file limit ends it) or its
// file is removed, it listens again: told so by the file's disappearance, and trying every few seconds
// only until listening works again.
class LocalSocketInstanceChannel final : public InstanceChannel
{
    Q_OBJECT

public:
    static constexpr int maxUrlLength = 8192;
    static constexpr int maxUrlsPerConnection = 8;
    static constexpr int maxConnections = 8;
    static constexpr int lineTimeoutMs = 5000;
    // Between tries to listen again, while it fails.
    static constexpr int listenCheckMs = 5000;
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

private:
    void acceptConnections();
    bool listen();
    void listenAgainIfStopped();
    // Watches the socket's file, so its removal (the server stopping, or anyone deleting it) is told.
    void watchSocketFile();
    void socketFileChanged();

    QString m_name;
    QString m_folder;
    std::unique_ptr<TimerFactory> m_ownTimers;
    TimerFactory& m_timers;
    std::unique_ptr<FileLock> m_lock;
    QLocalServer m_server;
    std::unique_ptr<RepeatingTimer> m_listenCheck;
    int m_inotify = -1;
    int m_socketWatch = -1;
    std::unique_ptr<QSocketNotifier> m_inotifyNotifier;
    int m_connections = 0;
    bool m_withdrawn = false;
    bool m_hasListened = false;
    std::function<void()> m_pause;
};

} // namespace tarnwick::platform
