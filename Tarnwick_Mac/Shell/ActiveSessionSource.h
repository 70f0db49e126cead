#pragma once

#include "Tarnwick_Mac/Sessions/LockSession.h"

#include <QObject>
#include <optional>

namespace tarnwick {

// The running session, as the window's session pill reads it.
class ActiveSessionSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::optional<LockSession> activeSession() const = 0;

Q_SIGNALS:
    void activeSessionChanged();
};

} // namespace tarnwick
