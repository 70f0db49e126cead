#pragma once

#include <QObject>
#include <QString>

namespace tarnwick {

// Whether the browser bridge listens for the browsers' extensions, as the main window's state line
// reads it.
class BrowserBridgeState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Why the bridge is not listening; empty while it listens (or has not tried yet).
    virtual QString problem() const = 0;

Q_SIGNALS:
    void problemChanged();
};

} // namespace tarnwick
