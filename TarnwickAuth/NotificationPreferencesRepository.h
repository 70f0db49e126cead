#pragma once

#include "TarnwickAuth/MarketingEmailStatus.h"
#include "TarnwickAuth/NotificationPreferences.h"

#include <QCoroTask>

namespace tarnwick {

// The signed-in account's notification switches and marketing-email subscription on the backend.
// Every operation fails with AuthError::unauthenticated when nobody is signed in.
class NotificationPreferencesRepository
{
public:
    virtual ~NotificationPreferencesRepository() = default;

    virtual QCoro::Task<NotificationPreferences> fetchPreferences() = 0;
    virtual QCoro::Task<> savePreferences(NotificationPreferences preferences) = 0;
    virtual QCoro::Task<MarketingEmailStatus> fetchMarketingEmails() = 0;
    // Asks to subscribe or unsubscribe; gives the status the backend reports afterwards.
    virtual QCoro::Task<MarketingEmailStatus> setMarketingEmails(bool subscribed) = 0;
};

} // namespace tarnwick
