/*
 * Answers what is in front from public fields that a test assigns, and lists each request to close
 * a tab or hide an app. The two sides are not linked: a request leaves `thing` as it was, so the
 * test has to change that field itself to play the effect.
 */
#pragma once

#include "TarnwickApp/Frontmost/FrontmostReading.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace tarnwick {

// What is in front, as a test sets it; records the actions asked of it.
class FakeFrontmostReading final : public FrontmostReading
{
public:
    bool watchesSites() const override { return watches; }
    void setWatchesSites(bool value) override { watches = value; }
    QSet<QString> unreadableBrowsers() const override { return unreadable; }
    std::optional<FrontmostThing> current() override
    {
        ++currentCalls;
        // Sleep wins over `thing`, which stays stored and is reported again once `asleep` is
        // false.
        return asleep ? std::nullopt : thing;
    }
    void closeFrontTab(const QString& bundleID, const QString& site) override
    {
        closeRequests.append({ bundleID, site });
    }
    void hideApp(const QString& bundleID) override { hideRequests.append(bundleID); }
    bool isAsleep() const override { return asleep; }

    std::optional<FrontmostThing> thing;
    bool asleep = false;
    bool watches = false;
    QSet<QString> unreadable;
    int currentCalls = 0;
    QList<QPair<QString, QString>> closeRequests; // bundle identifier, site
    QStringList hideRequests;
};

} // namespace tarnwick
