#pragma once

#include "Platform/Instance/InstanceChannel.h"
#include "Platform/Processes/FileLock.h"

#include <QLocalServer>
#include <memory>

namespace tarnwick::platform {

// The instance channel over a local socket in a folder only this user can enter (the runtime folder
// by default). The running instance holds a lock file beside the socket; it takes connections only
// from processes of the same user, and reads at most a few addresses of limited length from each.
class LocalSocketInstanceChannel final : public InstanceChannel
{
    Q_OBJECT

public:
    static constexpr int maxUrlLength = 8192;
    static constexpr int maxUrlsPerConnection = 8;

    // `name`: the program's identifier; `folder`: where socket and lock live (empty: the runtime folder).
    explicit LocalSocketInstanceChannel(QString name, QString folder = {}, QObject* parent = nullptr);
    ~LocalSocketInstanceChannel() override;

    bool claim() override;
    bool sendToRunningInstance(const QList<QUrl>& urls) override;

    QString socketPath() const;

private:
    void acceptConnections();

    QString m_name;
    QString m_folder;
    std::unique_ptr<FileLock> m_lock;
    QLocalServer m_server;
};

} // namespace tarnwick::platform
