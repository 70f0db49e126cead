#pragma once

#include "TarnwickApp/TimeLimits/TimeLimitRepository.h"

#include <QByteArrayList>
#include <QList>
#include <optional>

namespace tarnwick::fakes {

// The time-limits row in memory; each operation can be told to fail.
class FakeTimeLimitRepository final : public TimeLimitRepository
{
public:
    std::optional<TimeLimitsStoreEntity> fetchEntity() override;
    void save(const TimeLimitsState& state) override;
    QString setAside(const QByteArray& document) override;

    // The stored document read back; nothing when no row or no document.
    std::optional<TimeLimitsState> storedState() const;

    std::optional<TimeLimitsStoreEntity> row;
    QList<TimeLimitsState> saves; // every successful save, in order
    QByteArrayList setAsideDocuments;
    bool failFetch = false;
    bool failSave = false;
    bool failSetAside = false;
};

} // namespace tarnwick::fakes
