#pragma once

#include "TarnwickAuth/AuthStateObserver.h"

#include <QStringList>

namespace tarnwick::testing {

// Records every notification as text ("didSignIn <id>", "didSignOut", ...), in order.
class RecordingAuthStateObserver : public AuthStateObserver
{
public:
    QStringList events;

    QCoro::Task<> didSignIn(QUuid userId) override;
    QCoro::Task<> didSignOut() override;
    QCoro::Task<> didAuthenticate(QUuid userId) override;
    QCoro::Task<> willSignOut(QUuid accountId) override;
    QCoro::Task<> didResolveSignedOut() override;
    QCoro::Task<> didFailAuthentication(AuthError error) override;
};

} // namespace tarnwick::testing
