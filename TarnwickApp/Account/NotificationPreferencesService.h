#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickAuth/MarketingEmailStatus.h"
#include "TarnwickAuth/NotificationPreferences.h"
#include "TarnwickAuth/NotificationPreferencesRepository.h"

#include <QCoroTask>
#include <QObject>
#include <exception>
#include <optional>

namespace tarnwick {

// The signed-in account's notification switches and marketing-email status for the settings. A
// change shows at once and is taken back when the backend refuses it. Lives in the application
// module because it records "setting_changed". Main thread.
class NotificationPreferencesService final : public QObject
{
    Q_OBJECT

public:
    enum class Flag
    {
        friendRequests,
        friendActivity,
        lockerRequests,
        lockerActivity
    };

    NotificationPreferencesService(NotificationPreferencesRepository& repository,
        AnalyticsTracking& analytics, QObject* parent = nullptr);

    const NotificationPreferences& preferences() const { return m_preferences; }
    const std::optional<MarketingEmailStatus>& marketingEmails() const { return m_marketingEmails; }
    bool isLoading() const { return m_isLoading; }
    bool hasLoaded() const { return m_hasLoaded; }
    std::exception_ptr loadingError() const { return m_loadingError; }
    bool isLoadingMarketingEmails() const { return m_isLoadingMarketingEmails; }
    std::exception_ptr marketingEmailsError() const { return m_marketingEmailsError; }

    // Back to the signed-out state. Work still running for the previous account stores nothing.
    void reset();
    // Without force, nothing happens once loaded. A failure is stored and passed on.
    QCoro::Task<> loadPreferences(bool force);
    // Never throws: a failure goes to marketingEmailsError.
    QCoro::Task<> loadMarketingEmails();
    // Shown at once. Switches changed in quick succession are written one record at a time, and the
    // last choice is what the account ends with; when its write fails, the switches go back to what
    // the account holds and the error is passed on.
    QCoro::Task<> setPreference(Flag flag, bool value);
    QCoro::Task<> setMarketingEmails(bool subscribed);

    static QString settingName(Flag flag);

Q_SIGNALS:
    void preferencesChanged();
    void marketingEmailsChanged();
    void isLoadingChanged(bool loading);
    void hasLoadedChanged(bool loaded);
    void loadingErrorChanged();
    void isLoadingMarketingEmailsChanged(bool loading);
    void marketingEmailsErrorChanged();
    // A preferences write has ended; the next waiting choice may write.
    void preferencesSaveEnded();

private:
    static bool& flagIn(NotificationPreferences& preferences, Flag flag);
    void setPreferences(const NotificationPreferences& preferences);
    void setMarketingEmailsValue(std::optional<MarketingEmailStatus> status);
    void setIsLoading(bool loading);
    void setHasLoaded(bool loaded);
    void setLoadingError(std::exception_ptr error);
    void setIsLoadingMarketingEmails(bool loading);
    void setMarketingEmailsError(std::exception_ptr error);

    NotificationPreferencesRepository& m_repository;
    AnalyticsTracking& m_analytics;
    NotificationPreferences m_preferences;
    std::optional<MarketingEmailStatus> m_marketingEmails;
    bool m_isLoading = false;
    bool m_hasLoaded = false;
    std::exception_ptr m_loadingError;
    bool m_isLoadingMarketingEmails = false;
    std::exception_ptr m_marketingEmailsError;
    // Bumped by reset: results of work begun for the previous account are dropped.
    quint64 m_epoch = 0;
    // What the account holds as far as the last load or write tells.
    NotificationPreferences m_saved;
    bool m_isSaving = false;
    // Numbers the switch changes, so a write knows whether a newer one waits.
    quint64 m_lastChoice = 0;
};

} // namespace tarnwick
