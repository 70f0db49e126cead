/*
 * Turns Qt's reachability into a usable-or-not answer, read on demand by isSatisfied() or pushed
 * through start. Both use the process-wide QNetworkInformation instance, which the constructor
 * tries to load. start reports only later changes, so the initial value must be read separately.
 */
#include "TarnwickInfrastructure/Network/QtNetworkPathSource.h"

namespace tarnwick {

QtNetworkPathSource::QtNetworkPathSource(QObject* parent)
    : QObject(parent)
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
}

bool QtNetworkPathSource::isSatisfied(QNetworkInformation::Reachability reachability)
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Unknown:
        return true;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
        return false;
    }
    // Reached only for a value outside the listed enumerators.
    return true;
}

bool QtNetworkPathSource::isSatisfied() const
{
    const QNetworkInformation* information = QNetworkInformation::instance();
    return !information || isSatisfied(information->reachability());
}

void QtNetworkPathSource::start(std::function<void(bool satisfied)> onUpdate)
{
    QNetworkInformation* information = QNetworkInformation::instance();
    // Without a backend the callback is dropped and never called.
    if (!information)
        return;
    // Having this as context ends the updates when the source is destroyed.
    connect(information, &QNetworkInformation::reachabilityChanged, this,
        [onUpdate = std::move(onUpdate)](
            QNetworkInformation::Reachability reachability) { onUpdate(isSatisfied(reachability)); });
}

} // namespace tarnwick
