#pragma once

#include "TarnwickApp/Frontmost/FrontmostReading.h"
#include "TarnwickCore/AppIdentity.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace tarnwick {

class Clock;

namespace platform {
class BrowserScripting;
class BrowserScriptWorker;
class DesktopState;
class Workspace;
} // namespace platform

// Tells the time limits what is in front: the frontmost regular application other than this program
// and, for a known browser, the host of its active tab. Answers nothing while the system or its
// screens sleep, the screen is locked, the login session is switched away or the user has been idle
// for two minutes. Reading a tab is slow, so it runs on a worker thread of its own, at most every
// 2 seconds, and its answer is kept for under 5 seconds.
class FrontmostWatcher final : public QObject, public FrontmostReading
{
    Q_OBJECT

public:
    // Each reason to count the user as away is kept apart, so that one ending (the screens waking)
    // does not hide another that still holds (the screen still locked).
    enum class AwayReason : unsigned
    {
        systemAsleep = 1u << 0,
        screensAsleep = 1u << 1,
        screenLocked = 1u << 2,
        sessionInactive = 1u << 3,
    };

    struct FrontTabReading
    {
        QString bundleID;
        std::optional<QString> host;
        QDateTime at; // when the reading finished
    };

    static constexpr double idleLimitSeconds = 120.0;
    static constexpr qint64 readIntervalMs = 2000;
    static constexpr qint64 readLifetimeMs = 5000;

    FrontmostWatcher(platform::DesktopState& desktop, platform::Workspace& workspace,
        platform::BrowserScripting& scripting, const Clock& clock, QString ownIdentifier = appIdentifier(),
        QObject* parent = nullptr);
    ~FrontmostWatcher() override;

    bool watchesSites() const override { return m_watchesSites; }
    void setWatchesSites(bool watches) override { m_watchesSites = watches; }
    QSet<QString> unreadableBrowsers() const override { return m_unreadableBrowsers; }

    std::optional<FrontmostThing> current() override;
    void closeFrontTab(const QString& bundleID, const QString& site) override;
    void hideApp(const QString& bundleID) override;
    bool isAsleep() const override { return m_awayReasons != 0; }

    bool isAwayFor(AwayReason reason) const { return (m_awayReasons & unsigned(reason)) != 0; }
    bool isReadingTab() const { return m_isReadingTab; }
    // Close requests whose browser has not answered yet.
    int closesInFlight() const { return m_closesInFlight; }
    const std::optional<FrontTabReading>& frontTab() const { return m_frontTab; }

    // The host of a web page's address: http and https only, in the comparable form of
    // canonicalHost, one leading "www." dropped.
    static std::optional<QString> hostOf(const std::optional<QString>& address);

private:
    void setAway(AwayReason reason, bool away);
    std::optional<QString> frontTabHost(const QString& bundleID);
    void startTabRead(const QString& bundleID);
    QCoro::Task<> readFrontTab(QString bundleID, quint64 generation);
    QCoro::Task<> closeFrontTabIfMatching(QString bundleID, QString site);

    QPointer<platform::DesktopState> m_desktop;
    QPointer<platform::Workspace> m_workspace;
    const Clock& m_clock;
    QString m_ownIdentifier;
    bool m_watchesSites = false;
    QSet<QString> m_unreadableBrowsers;
    unsigned m_awayReasons = 0;
    std::optional<FrontTabReading> m_frontTab;
    std::optional<QDateTime> m_lastTabRead; // when the last reading started; none yet at first
    bool m_isReadingTab = false;
    int m_closesInFlight = 0;
    // Moves on whenever the cached reading is thrown away, so a reading already in flight cannot
    // bring the old tab back.
    quint64 m_readGeneration = 0;
    std::unique_ptr<platform::BrowserScriptWorker> m_scripts;
};

} // namespace tarnwick
