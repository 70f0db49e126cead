#pragma once

#include "Tarnwick_Mac/AppGroups/InstalledApps.h"

#include <QHash>

namespace tarnwick::test {

// Installed apps as a test sets them; picked files are looked up by their path.
class FakeInstalledApps final : public InstalledApps
{
public:
    QCoro::Task<QList<GroupApp>> scan() override
    {
        ++scans;
        co_return QList<GroupApp>(apps);
    }
    std::optional<GroupApp> appFromBundle(const QUrl& url) override
    {
        const auto it = picked.constFind(url);
        if (it == picked.constEnd())
            return std::nullopt;
        return *it;
    }
    QIcon icon(const QString& bundleID) override { return icons.value(bundleID); }

    QList<GroupApp> apps;
    QHash<QUrl, GroupApp> picked;
    QHash<QString, QIcon> icons;
    int scans = 0;
};

} // namespace tarnwick::test
