#pragma once

#include "TarnwickCore/RegisteredKey.h"

#include <QCoroTask>
#include <vector>

namespace tarnwick {

// The signed-in user's registered keys, oldest registration first.
class KeyRepository
{
public:
    virtual ~KeyRepository() = default;

    virtual QCoro::Task<std::vector<RegisteredKey>> fetchKeys() = 0;
};

} // namespace tarnwick
