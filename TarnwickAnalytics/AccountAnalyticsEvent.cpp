/*
 * Builds the events and turns each into the name and parameters it is reported under. The
 * factories store an argument in one of two shared slots, m_text or m_flag, and m_kind later tells
 * name() and parameters() which slot, if any, has meaning.
 */
#include "TarnwickAnalytics/AccountAnalyticsEvent.h"

namespace tarnwick {

AccountAnalyticsEvent AccountAnalyticsEvent::profileUpdated(QString field)
{
    AccountAnalyticsEvent event(Kind::profileUpdated);
    event.m_text = std::move(field);
    return event;
}

AccountAnalyticsEvent AccountAnalyticsEvent::appleAccountLinked(bool isLinked)
{
    AccountAnalyticsEvent event(Kind::appleAccountLinked);
    event.m_flag = isLinked;
    return event;
}

AccountAnalyticsEvent AccountAnalyticsEvent::walletLinkFailed(QString reason)
{
    AccountAnalyticsEvent event(Kind::walletLinkFailed);
    event.m_text = std::move(reason);
    return event;
}

// The returned strings are not always the enumerator respelled: deletionRequested is reported as
// "account_deletion_requested".
QString AccountAnalyticsEvent::name() const
{
    switch (m_kind) {
    case Kind::profileUpdated:
        return QStringLiteral("profile_updated");
    case Kind::appleAccountLinked:
        return QStringLiteral("apple_account_linked");
    case Kind::walletLinkFailed:
        return QStringLiteral("wallet_link_failed");
    case Kind::signedOut:
        return QStringLiteral("signed_out");
    case Kind::deletionRequested:
        return QStringLiteral("account_deletion_requested");
    case Kind::walletLinked:
        return QStringLiteral("wallet_linked");
    }
    // Reached only if m_kind holds no listed enumerator. With no default label, compilers can warn
    // when a new Kind is missing from the switch.
    return {};
}

AnalyticsParameters AccountAnalyticsEvent::parameters() const
{
    switch (m_kind) {
    case Kind::profileUpdated:
        return { { QStringLiteral("field"), AnalyticsValue::string(m_text) } };
    case Kind::appleAccountLinked:
        return { { QStringLiteral("is_linked"), AnalyticsValue::boolean(m_flag) } };
    case Kind::walletLinkFailed:
        return { { QStringLiteral("reason"), AnalyticsValue::string(m_text) } };
    // These kinds have no payload, so the event goes out with its name alone.
    case Kind::signedOut:
    case Kind::deletionRequested:
    case Kind::walletLinked:
        return {};
    }
    return {};
}

} // namespace tarnwick
