#pragma once

#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/Shell/AppPopup.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

namespace tarnwick {

// The running session as the window's session pill shows it.
struct RunningSession
{
    QDateTime startTime;
    // None: it runs until unlocked, and the pill counts up.
    std::optional<int> goalMinutes;
    // The blocked group's name as the user reads it.
    QString groupName;
    bool operator==(const RunningSession&) const = default;
};

// The running session, as the window's session pill reads it, and where a click on the pill leads.
class ActiveSessionSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::optional<RunningSession> activeSession() const = 0;
    // The page that shows the running session.
    virtual AppPage sessionPage() const = 0;
    // The popup that starts a session when none runs.
    virtual AppPopup startSessionPopup() const = 0;

Q_SIGNALS:
    void activeSessionChanged();
};

} // namespace tarnwick
