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
    enum class HandOver
    {
        sent,
        claimed,
        failed
    };

    // Hands the addresses to the running instance; false when none could be reached or it did not
    // take every one of them. With no addresses it only checks that one listens.
    virtual bool sendToRunningInstance(const QList<QUrl>& urls) = 0;
    // For a start that found the channel held: hands the addresses over, or claims the channel once
    // the running instance has gone, trying both again for a few seconds while neither works (the
    // instance's connections all taken, or it is ending).
    virtual HandOver handOverOrClaim(const QList<QUrl>& urls) = 0;
    // The running instance is ending: later starts no longer hand over to it, they wait for it to end.
    virtual void withdraw() = 0;
    // Claims the channel once an instance that is ending has let go, waiting a few seconds at most;
    // false when it is still held then.
    virtual bool claimWhenFree() = 0;

Q_SIGNALS:
    void urlReceived(const QUrl& url);
};

} // namespace tarnwick::platform
