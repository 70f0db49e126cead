#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>

namespace tarnwick {

// The backend's reply to spending an emergency exit.
struct EmergencyExitResult
{
    bool success = false; // false: no exit was left
    int remaining = 0; // exits left after this request

    // Both keys are required with their types; other keys are ignored. Raises AppDecodingError.
    static EmergencyExitResult fromJson(const QJsonValue& json);

    bool operator==(const EmergencyExitResult&) const = default;
};

// The signed-in user's emergency exits on the backend. Failures (not signed in, network, backend,
// undecodable reply) reach the caller as exceptions.
class EmergencyModeRepository
{
public:
    virtual ~EmergencyModeRepository() = default;

    virtual QCoro::Task<EmergencyExitResult> useEmergencyExit() = 0;
    virtual QCoro::Task<int> remainingEmergencyExits() = 0;
};

} // namespace tarnwick
