#pragma once

#include "TarnwickApp/Frontmost/FrontmostThing.h"

#include <QSet>
#include <QString>
#include <optional>

namespace tarnwick {

// How the time limits see what is in front and act on it when a budget runs out. Main thread only.
class FrontmostReading
{
public:
    virtual ~FrontmostReading() = default;

    // Whether the active tab's host of a known browser is wanted; off at first.
    virtual bool watchesSites() const = 0;
    virtual void setWatchesSites(bool watches) = 0;
    // Browsers that refused to let their tab be read; the set only grows.
    virtual QSet<QString> unreadableBrowsers() const = 0;

    // What is in front, or nothing while the user is away (asleep, locked, switched away, idle).
    virtual std::optional<FrontmostThing> current() = 0;
    // Closes the browser's front tab if it still shows the site; returns at once.
    virtual void closeFrontTab(const QString& bundleID, const QString& site) = 0;
    // Hides every running copy of the application that is not hidden yet.
    virtual void hideApp(const QString& bundleID) = 0;
    // Whether the desktop counts as away: asleep, screens off, locked or switched away.
    virtual bool isAsleep() const = 0;
};

} // namespace tarnwick
