#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick {

// Install ids whose deletion the backend has not yet accepted, kept in a small JSON file so that an
// opt-out made offline is still honoured later. Without a file it lives in memory only.
class PendingInstallDeletions
{
public:
    explicit PendingInstallDeletions(std::optional<QString> filePath);

    QStringList ids();
    void add(const QString& installId);
    void remove(const QString& installId);

private:
    void load();
    void persist();

    std::optional<QString> m_filePath;
    std::optional<QStringList> m_ids;
};

// <applicationDataFolder>/Analytics/pending-install-deletions.json
QString pendingInstallDeletionsPath(const QString& applicationDataFolder);

} // namespace tarnwick
