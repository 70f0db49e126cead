#pragma once

#include <QObject>
#include <optional>

#include "Tarnwick_Mac/Sessions/LockSession.h"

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
