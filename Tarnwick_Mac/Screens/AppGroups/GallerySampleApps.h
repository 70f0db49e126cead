#pragma once

#include "Tarnwick_Mac/AppGroups/InstalledApps.h"

namespace tarnwick {

// Sample installed applications for the gallery's pictures: the listed apps, with icons drawn from the
// design module's pictograms on coloured tiles.
class GallerySampleApps final : public InstalledApps
{
public:
    QCoro::Task<QList<GroupApp>> scan() override;
    std::optional<GroupApp> appFromBundle(const QUrl& url) override;
    QIcon icon(const QString& bundleID) override;

    QList<GroupApp> apps;
};

} // namespace tarnwick
