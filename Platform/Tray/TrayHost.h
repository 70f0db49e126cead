#pragma once

#include <QObject>

namespace tarnwick::platform {

// Whether the desktop shows a tray the program's item can sit in, and when that changes: a panel or
// shell that starts after the program, restarts or goes away. Main thread.
class TrayHost : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isPresent() const = 0;

Q_SIGNALS:
    void presenceChanged(bool present);
};

} // namespace tarnwick::platform
