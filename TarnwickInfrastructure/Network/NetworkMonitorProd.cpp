#include "TarnwickInfrastructure/Network/NetworkMonitorProd.h"

#include "TarnwickCore/Observable.h"
#include "TarnwickInfrastructure/Network/NetworkManagerPathSource.h"

#include <QMetaObject>
#include <QPointer>

namespace tarnwick {

NetworkMonitorProd::NetworkMonitorProd(std::unique_ptr<NetworkPathSource> source, QObject* parent)
    : NetworkMonitor(parent)
    , m_source(source ? std::move(source) : std::make_unique<NetworkManagerPathSource>())
    , m_isConnected(m_source->isSatisfied())
{ }

// The source goes first, so no update arrives for a monitor that is being torn down.
NetworkMonitorProd::~NetworkMonitorProd()
{
    m_source.reset();
}

void NetworkMonitorProd::start()
{
    if (m_started)
        return;
    m_started = true;
    m_source->start([self = QPointer<NetworkMonitorProd>(this)](bool satisfied) {
        // Queued on the monitor's thread; dropped when the monitor is gone by then.
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, satisfied] {
                if (self)
                    self->apply(satisfied);
            },
            Qt::QueuedConnection);
    });
}

void NetworkMonitorProd::apply(bool connected)
{
    tarnwick::setAndNotify(this, m_isConnected, connected, &NetworkMonitorProd::connectivityChanged);
}

} // namespace tarnwick
