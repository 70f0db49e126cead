#pragma once

#include <QObject>

namespace tarnwick::platform {

// Whether the application is the one the user works in: it becomes active when one of its windows
// takes the focus and resigns when the focus moves to another program. Main thread.
class ApplicationActivity : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ApplicationActivity() override = default;

Q_SIGNALS:
    void becameActive();
    void resignedActive();
};

} // namespace tarnwick::platform
