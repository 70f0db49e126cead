#pragma once

#include "Platform/Instance/InstanceChannel.h"

namespace tarnwick::platform::testing {

// An instance channel in memory: `otherInstanceRunning` decides claim(); sent addresses are kept,
// and deliver() plays an address arriving from a later start.
class FakeInstanceChannel final : public InstanceChannel
{
    Q_OBJECT

public:
    bool otherInstanceRunning = false;
    bool withdrawn = false;
    QList<QUrl> sent;

    bool claim() override { return !otherInstanceRunning; }
    bool sendToRunningInstance(const QList<QUrl>& urls) override
    {
        if (!otherInstanceRunning)
            return false;
        sent += urls;
        return true;
    }
    void withdraw() override { withdrawn = true; }
    bool claimWhenFree() override { return claim(); }
    HandOver handOverOrClaim(const QList<QUrl>& urls) override
    {
        if (claim())
            return HandOver::claimed;
        return sendToRunningInstance(urls) ? HandOver::sent : HandOver::failed;
    }
    void deliver(const QUrl& url) { Q_EMIT urlReceived(url); }
};

} // namespace tarnwick::platform::testing
