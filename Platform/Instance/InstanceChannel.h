#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace tarnwick::platform {

// Keeps the program to one running instance per user: the first start claims the channel and hears
// the addresses later starts hand over (such as a sign-in callback), and those later starts exit.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True when this process is now the running instance; false when another one already is.
    virtual bool claim() = 0;
    // Hands the addresses to the running instance; false when none could be reached. With no
    // addresses it only checks that one listens.
    virtual bool sendToRunningInstance(const QList<QUrl>& urls) = 0;
    // The running instance is ending: later starts no longer hand over to it, they wait for it to end.
    virtual void withdraw() = 0;
    // Claims the channel once an instance that is ending has let go, waiting a few seconds at most;
    // false when it is still held then.
    virtual bool claimWhenFree() = 0;

Q_SIGNALS:
    void urlReceived(const QUrl& url);
};

} // namespace tarnwick::platform
