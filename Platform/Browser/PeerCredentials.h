#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

namespace tarnwick::platform {

// Who is at the other end of a connected local socket, as the kernel recorded it (SO_PEERCRED) when
// the peer connected or started listening, and the executable that process runs.
struct PeerCredentials
{
    pid_t pid = 0;
    uid_t uid = 0;
    QString executable; // resolved path; empty when it cannot be read or the file was replaced

    bool operator==(const PeerCredentials&) const = default;
};

std::optional<PeerCredentials> peerCredentials(qintptr socketDescriptor);

// The resolved path of a process's executable, empty when unreadable or deleted since it started.
QString processExecutable(pid_t pid);

// A trusted peer runs as `uid` and runs exactly the file `executable` (compared after resolving
// links). An empty expected executable trusts nothing.
bool isTrustedPeer(const PeerCredentials& peer, uid_t uid, const QString& executable);

} // namespace tarnwick::platform
