/*
 * Declares a value type for account events that callers can create only through the named
 * factories, then read through the AnalyticsEventRepresentable interface. A new kind needs an
 * enumerator, a factory and a case in both name() and parameters().
 */
#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

#include <QString>

namespace tarnwick {

// Events of account operations; each carries at most one parameter.
class AccountAnalyticsEvent final : public AnalyticsEventRepresentable
{
public:
    enum class Kind
    {
        profileUpdated,
        appleAccountLinked,
        walletLinkFailed,
        signedOut,
        deletionRequested,
        walletLinked
    };

    // `field`: "username", "avatar" or "password".
    static AccountAnalyticsEvent profileUpdated(QString field);
    static AccountAnalyticsEvent appleAccountLinked(bool isLinked);
    // `reason`: the id of the wallet-link error.
    static AccountAnalyticsEvent walletLinkFailed(QString reason);
    static AccountAnalyticsEvent signedOut() { return AccountAnalyticsEvent(Kind::signedOut); }
    static AccountAnalyticsEvent deletionRequested()
    {
        return AccountAnalyticsEvent(Kind::deletionRequested);
    }
    static AccountAnalyticsEvent walletLinked() { return AccountAnalyticsEvent(Kind::walletLinked); }

    Kind kind() const { return m_kind; }
    QString name() const override;
    AnalyticsParameters parameters() const override;

private:
    // Private so that a kind cannot be created without going through the factory that fills in its
    // matching payload.
    explicit AccountAnalyticsEvent(Kind kind)
        : m_kind(kind)
    { }
    Kind m_kind;
    QString m_text;
    // Read only for appleAccountLinked; other kinds leave it false.
    bool m_flag = false;
};

} // namespace tarnwick
