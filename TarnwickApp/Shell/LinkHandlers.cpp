/*
 * Offers an address to the registered handlers one by one and stops at the first that takes it.
 */
#include "TarnwickApp/Shell/LinkHandlers.h"

#include <utility>

namespace tarnwick {

LinkHandlers::LinkHandlers(QString scheme)
    : m_scheme(std::move(scheme))
{ }

void LinkHandlers::add(Handler handler)
{
    m_handlers.push_back(std::move(handler));
}

bool LinkHandlers::handle(const QUrl& url) const
{
    // QUrl gives its scheme in lower case, so m_scheme must be lower case to match.
    if (url.scheme() != m_scheme)
        return false;
    for (const Handler& handler : m_handlers) {
        if (handler(url))
            return true;
    }
    return false;
}

} // namespace tarnwick
