#pragma once

#include "TarnwickExplore/PobbiSessionCookie.h"

#include <QCoroTask>

namespace tarnwick {

// Mints a packs-site session for the signed-in account. Fails only with PobbiSessionError.
class PobbiRepository
{
public:
    virtual ~PobbiRepository() = default;

    virtual QCoro::Task<PobbiSessionCookie> mintSession() = 0;
};

} // namespace tarnwick
