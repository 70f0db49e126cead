#pragma once

#include <QObject>

namespace tarnwick {

// What the screens know of update checking: whether a check can start now and the automatic-check
// switch. This program is installed and updated by the system's package manager, so no update
// framework runs inside it: every run is decided to be without an update controller, the check stays
// unavailable and the switch only keeps its value. Main thread.
class AppUpdater final : public QObject
{
    Q_OBJECT

public:
    explicit AppUpdater(QObject* parent = nullptr);

    // Whether this run has an updater behind it; never, here.
    bool hasController() const { return false; }
    // False for the whole run without a controller; the check actions stay disabled.
    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    bool checksAutomatically() const { return m_checksAutomatically; }
    // Stores the value, announcing it only when it changes; there is no updater to pass it to.
    void setChecksAutomatically(bool checks);

Q_SIGNALS:
    void canCheckForUpdatesChanged(bool canCheck);
    void checksAutomaticallyChanged(bool checks);

private:
    bool m_canCheckForUpdates = false;
    bool m_checksAutomatically = false;
};

} // namespace tarnwick
