#pragma once

#include "TarnwickInfrastructure/Network/NetworkPathSource.h"

#include <QNetworkInformation>
#include <QObject>

namespace tarnwick {

// The network path as the desktop's network service reports it through QNetworkInformation. Without
// a backend that can tell, the path counts as usable, so nothing is refused on a guess.
class QtNetworkPathSource final : public QObject, public NetworkPathSource
{
    Q_OBJECT

public:
    explicit QtNetworkPathSource(QObject* parent = nullptr);

    bool isSatisfied() const override;
    void start(std::function<void(bool satisfied)> onUpdate) override;

    static bool isSatisfied(QNetworkInformation::Reachability reachability);
};

} // namespace tarnwick
