#pragma once

#include "Platform/Autostart/LoginItem.h"

#include <QObject>

namespace tarnwick {

// The onboarding's "open at login" step: what the desktop says about the program's autostart entry,
// read again each time the step shows, and the switch that writes it. Main thread.
class OpenAtLoginModel final : public QObject
{
    Q_OBJECT

public:
    explicit OpenAtLoginModel(platform::LoginItem& loginItem, QObject* parent = nullptr);

    platform::LoginItem::State status() const { return m_status; }
    // Only an entry the desktop confirms counts as on; an unreadable one is not.
    bool isOn() const { return m_status == platform::LoginItem::State::enabled; }

public Q_SLOTS:
    void refresh();
    // False when the entry could not be written; the status then shows what the desktop has.
    bool setEnabled(bool enabled);

Q_SIGNALS:
    void statusChanged(tarnwick::platform::LoginItem::State status);

private:
    platform::LoginItem& m_loginItem;
    platform::LoginItem::State m_status;
};

} // namespace tarnwick
