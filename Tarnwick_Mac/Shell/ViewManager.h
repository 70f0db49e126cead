#pragma once

#include "TarnwickCore/WebArticleMetadata.h"
#include "Tarnwick_Mac/Shell/AppGroupEditorTarget.h"
#include "Tarnwick_Mac/Shell/AppPage.h"
#include "Tarnwick_Mac/Shell/AppPopup.h"
#include "Tarnwick_Mac/Shell/SettingsSection.h"
#include "Tarnwick_Mac/Shell/SharedPayload.h"

#include <QObject>
#include <QUuid>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {

class AnalyticsHub;
class RepeatingTimer;
class TimerFactory;

// The navigation state of the main window: the page, the settings section, the detail a page has
// opened, the popup on screen and the popups waiting for it. It reports every screen the user reaches
// to analytics. Nothing is kept across launches. Main thread.
//
// Every field may be written directly; a write notifies only when the value really changes (popups
// compare by identity only). The operations below add the navigation's side effects.
class ViewManager final : public QObject
{
    Q_OBJECT

public:
    // How long a replacing popup waits after the one on screen has closed.
    static constexpr int transitionMs = 500;

    // Without an analytics hub every operation still navigates and nothing is reported.
    ViewManager(AnalyticsHub* analytics, TimerFactory& timers, QObject* parent = nullptr);
    ~ViewManager() override;

    AppPage currentPage() const { return m_currentPage; }
    SettingsSection currentSettingsSection() const { return m_currentSettingsSection; }
    // The friend record the friends page shows (empty for none).
    const SharedPayload& currentFriend() const { return m_currentFriend; }
    const std::optional<QUuid>& currentLockerId() const { return m_currentLockerId; }
    const std::optional<WebArticleMetadata>& currentArticle() const { return m_currentArticle; }
    const std::optional<AppGroupEditorTarget>& currentAppGroupEditor() const
    {
        return m_currentAppGroupEditor;
    }
    const std::optional<AppPopup>& currentPopup() const { return m_currentPopup; }
    // First in, first out, despite the name.
    const std::vector<AppPopup>& popupStack() const { return m_popupStack; }
    bool isTransitioning() const { return m_isTransitioning; }

    // The current popup when it shows as a sheet / over the whole window.
    std::optional<AppPopup> sheetPopup() const;
    std::optional<AppPopup> fullScreenPopup() const;

    void setCurrentPage(AppPage page);
    void setCurrentSettingsSection(SettingsSection section);
    void setCurrentFriend(SharedPayload friendRecord);
    void setCurrentLockerId(std::optional<QUuid> lockerId);
    void setCurrentArticle(std::optional<WebArticleMetadata> article);
    void setCurrentAppGroupEditor(std::optional<AppGroupEditorTarget> target);
    // Stores the popup; observers hear of it only when the identity changes.
    void setCurrentPopup(std::optional<AppPopup> popup);
    void setTransitioning(bool transitioning);

    // Queues the popup and shows it at once, after the popup on screen is closed, or (replacing) in
    // place of the popup on screen after a short transition. It never jumps the queue.
    void present(const AppPopup& popup, bool replacing = false);
    // Closing a popup is: setCurrentPopup(nullopt), then this. Shows the first waiting popup when none
    // is on screen.
    void showNextPopup();

    // Shows a page and closes any open detail; reports the page even when it was already shown.
    void showPage(AppPage page);
    // Reports the current page, or the settings section when the settings page is shown.
    void logCurrentScreen();
    void showFriend(SharedPayload friendRecord);
    void showLocker(std::optional<QUuid> lockerId);
    void showArticle(std::optional<WebArticleMetadata> article);
    void showAppGroupEditor(std::optional<AppGroupEditorTarget> target);
    // Reports the section only while the settings page is shown.
    void showSettingsSection(SettingsSection section);
    void openSettings(SettingsSection section);

Q_SIGNALS:
    void currentPageChanged(tarnwick::AppPage page);
    void currentSettingsSectionChanged(tarnwick::SettingsSection section);
    void currentFriendChanged();
    void currentLockerIdChanged();
    void currentArticleChanged();
    void currentAppGroupEditorChanged();
    // sheetPopup and fullScreenPopup follow the current popup.
    void currentPopupChanged();
    void popupStackChanged();
    void isTransitioningChanged(bool transitioning);

private:
    void beginTransition();
    void endTransition();
    void report(const QString& screenName, bool fromPopup);

    AnalyticsHub* const m_analytics;
    TimerFactory& m_timers;
    std::unique_ptr<RepeatingTimer> m_transitionTimer;

    AppPage m_currentPage = AppPage::home;
    SettingsSection m_currentSettingsSection = SettingsSection::general;
    SharedPayload m_currentFriend;
    std::optional<QUuid> m_currentLockerId;
    std::optional<WebArticleMetadata> m_currentArticle;
    std::optional<AppGroupEditorTarget> m_currentAppGroupEditor;
    std::optional<AppPopup> m_currentPopup;
    std::vector<AppPopup> m_popupStack;
    bool m_isTransitioning = false;
};

} // namespace tarnwick
