#pragma once

#include "TarnwickApp/AppGroups/GroupApp.h"

#include <QCoroTask>
#include <QIcon>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace tarnwick {

// The applications installed for the user: the candidates of the app-group editor and the icons of
// every app shown. An app's bundle identifier is its desktop-file id without ".desktop". Main thread.
class InstalledApps
{
public:
    virtual ~InstalledApps() = default;

    // One app per id, never this program, sorted by name ignoring case in the current locale's order;
    // names in the current language where the entry has them. Never fails: unreadable or malformed
    // entries are left out.
    virtual QCoro::Task<QList<GroupApp>> scan() = 0;
    // An application picked by hand as a group app; nothing when it does not qualify.
    virtual std::optional<GroupApp> appFromBundle(const QUrl& url) = 0;
    // The app's icon, or the generic application icon; an id keeps the icon it got first.
    virtual QIcon icon(const QString& bundleID) = 0;
};

} // namespace tarnwick
