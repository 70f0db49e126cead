/*
 * Plays the account's preference store in memory for callers that await it. A call is logged
 * first, may then wait on the gate, then fails if its flag is set, and only after that reads or
 * changes the stored values. So a call that hangs or fails still shows up in `calls`.
 */
#pragma once

#include "TarnwickApp/testing/FakeAccountScreens.h"
#include "TarnwickAuth/NotificationPreferencesRepository.h"

#include <QStringList>
#include <optional>
#include <stdexcept>

namespace tarnwick::fakes {

// The account's notification switches and e-mail status, with failures and a gate that holds answers.
class FakeNotificationPreferencesRepository final : public NotificationPreferencesRepository
{
public:
    QCoro::Task<NotificationPreferences> fetchPreferences() override
    {
        calls << QStringLiteral("fetchPreferences");
        // The signal is not remembered, so the gate must open after the call has suspended here.
        // Clearing `hold` does not wake a call that is already waiting.
        if (hold)
            co_await qCoro(&gate, &fakes::Gate::opened);
        if (failFetch)
            throw std::runtime_error("fetch failed");
        co_return NotificationPreferences(stored);
    }
    QCoro::Task<> savePreferences(NotificationPreferences preferences) override
    {
        calls << QStringLiteral("savePreferences");
        // Kept before the wait and the failure, so a test can see what was sent while `stored`
        // still has the old values.
        seenDuringSave = preferences;
        if (hold)
            co_await qCoro(&gate, &fakes::Gate::opened);
        if (failSave)
            throw std::runtime_error("save failed");
        stored = preferences;
    }
    QCoro::Task<MarketingEmailStatus> fetchMarketingEmails() override
    {
        calls << QStringLiteral("fetchMarketingEmails");
        if (failMarketing)
            throw std::runtime_error("marketing failed");
        co_return marketing;
    }
    QCoro::Task<MarketingEmailStatus> setMarketingEmails(bool subscribed) override
    {
        calls << (subscribed ? QStringLiteral("setMarketingEmails true")
                             : QStringLiteral("setMarketingEmails false"));
        if (hold)
            co_await qCoro(&gate, &fakes::Gate::opened);
        if (failSave)
            throw std::runtime_error("set failed");
        // Answers `reported` and leaves `marketing` alone: with the defaults, subscribing returns
        // noEmail while the next fetch still returns subscribed.
        co_return reported;
    }

    NotificationPreferences stored { true, false, true, false };
    MarketingEmailStatus marketing = MarketingEmailStatus::subscribed;
    MarketingEmailStatus reported = MarketingEmailStatus::noEmail;
    std::optional<NotificationPreferences> seenDuringSave;
    bool hold = false, failFetch = false, failSave = false, failMarketing = false;
    fakes::Gate gate;
    QStringList calls;
};

} // namespace tarnwick::fakes
