#pragma once

#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Sessions/SessionKnock.h"

#include <QObject>

namespace tarnwick {

// Switches the blocking of a session on and off, and reports the knocks of its blockers.
class SessionEnforcing : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SessionEnforcing() override = default;

    virtual void apply(const LockSession& session) = 0;
    virtual void clear() = 0;

Q_SIGNALS:
    // A blocker turned away an attempt to use something the session blocks.
    void knocked(const tarnwick::SessionKnock& knock);
};

} // namespace tarnwick
