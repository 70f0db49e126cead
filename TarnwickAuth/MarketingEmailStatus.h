#pragma once

namespace tarnwick {

// Whether the account receives marketing email; noEmail: it has no address to send to.
enum class MarketingEmailStatus
{
    subscribed,
    unsubscribed,
    noEmail
};

} // namespace tarnwick
