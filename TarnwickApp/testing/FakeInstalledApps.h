#pragma once

#include "TarnwickApp/AppGroups/InstalledApps.h"

#include <QHash>
#include <functional>

namespace tarnwick::test {

// Installed apps as a test sets them; picked files are looked up by their path. An app without an icon
// of its own gets one from `drawIcon` when set.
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
    QIcon icon(const QString& bundleID) override
    {
        if (drawIcon && !icons.contains(bundleID))
            return drawIcon(bundleID);
        return icons.value(bundleID);
    }

    QList<GroupApp> apps;
    QHash<QUrl, GroupApp> picked;
    QHash<QString, QIcon> icons;
    std::function<QIcon(const QString&)> drawIcon;
    int scans = 0;
};

} // namespace tarnwick::test
