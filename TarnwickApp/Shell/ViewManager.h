#pragma once

#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/SettingsSection.h"
#include "TarnwickApp/Shell/SharedPayload.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tarnwick {

class AnalyticsHub;
class PageTable;
class RepeatingTimer;
class TimerFactory;

// The navigation state of the main window: the page, the settings section, the detail a page has
// opened, the popup on screen and the popups waiting for it. It reports every screen the user reaches
// to analytics. Nothing is kept across launches. Main thread.
//
// It knows no feature: a popup is a route id with an opaque payload, and a page's detail (a friend, a
// locker, an article, an editor) is an opaque payload only the page reads. A write notifies only when
// the value really changes (popups compare by identity only). The popup on screen changes only through
// present() and dismissPopup().
class ViewManager final : public QObject
{
    Q_OBJECT

public:
    // How long a replacing popup waits after the one on screen has closed.
    static constexpr int transitionMs = 500;

    // Without an analytics hub every operation still navigates and nothing is reported.
    ViewManager(AnalyticsHub* analytics, TimerFactory& timers, QObject* parent = nullptr);
    ~ViewManager() override;

    // The registered pages, whose screen names a shown page reports; without it a page reports its id.
    void setPageTable(std::shared_ptr<const PageTable> pages);
    const std::shared_ptr<const PageTable>& pageTable() const { return m_pages; }

    AppPage currentPage() const { return m_currentPage; }
    SettingsSection currentSettingsSection() const { return m_currentSettingsSection; }
    // What the current page has opened inside itself (empty for nothing).
    const SharedPayload& currentDetail() const { return m_currentDetail; }
    const std::optional<AppPopup>& currentPopup() const { return m_currentPopup; }
    // First in, first out, despite the name.
    const std::vector<AppPopup>& popupStack() const { return m_popupStack; }
    bool isTransitioning() const { return m_isTransitioning; }

    // The current popup when it shows as a sheet / over the whole window.
    std::optional<AppPopup> sheetPopup() const;
    std::optional<AppPopup> fullScreenPopup() const;

    void setCurrentPage(AppPage page);
    void setCurrentSettingsSection(SettingsSection section);
    void setCurrentDetail(SharedPayload detail);

    // Queues the popup and shows it at once, after the popup on screen is closed, or (replacing) in
    // place of the popup on screen after a short transition. It never jumps the queue.
    void present(const AppPopup& popup, bool replacing = false);
    // For a popup of which one at a time is enough (an invite handed over from outside): dropped when
    // the same one is on screen or waiting; otherwise it takes the place of the waiting popups of
    // `routes`, and replaces one of them on screen.
    void presentInPlaceOf(const AppPopup& popup, const QStringList& routes);
    // Closes the popup on screen and shows the first waiting one. It happens on the event loop, so the
    // popup's view and model finish what they are doing before they are removed; what is presented
    // meanwhile follows it in order. A second call for the same showing, or one overtaken by a
    // replacing transition, closes nothing more.
    void dismissPopup();

    // Shows a page and closes any open detail; reports the page even when it was already shown.
    void showPage(AppPage page);
    // Reports the current page, or the settings section when the settings page is shown.
    void logCurrentScreen();
    // Opens a detail of the current page and reports `screenName` when there is one; an empty payload
    // closes the detail.
    void showDetail(SharedPayload detail, const QString& screenName = {});
    // Reports the section only while the settings page is shown.
    void showSettingsSection(SettingsSection section);
    void openSettings(SettingsSection section);

Q_SIGNALS:
    void currentPageChanged(tarnwick::AppPage page);
    void currentSettingsSectionChanged(tarnwick::SettingsSection section);
    void currentDetailChanged();
    // sheetPopup and fullScreenPopup follow the current popup.
    void currentPopupChanged();
    void popupStackChanged();
    void isTransitioningChanged(bool transitioning);

private:
    // Stores the popup; observers hear of it only when the identity changes.
    void setCurrentPopup(std::optional<AppPopup> popup);
    void setTransitioning(bool transitioning);
    // Shows the first waiting popup when none is on screen.
    void showNextPopup();
    void dismiss(quint64 showing);
    void beginTransition();
    void endTransition();
    void report(const QString& screenName, bool fromPopup);

    AnalyticsHub* const m_analytics;
    TimerFactory& m_timers;
    std::unique_ptr<RepeatingTimer> m_transitionTimer;
    std::shared_ptr<const PageTable> m_pages;

    AppPage m_currentPage = AppPage::home;
    SettingsSection m_currentSettingsSection = SettingsSection::general;
    SharedPayload m_currentDetail;
    std::optional<AppPopup> m_currentPopup;
    // Counts the changes of the popup on screen, so a late dismissal cannot close a later popup.
    quint64 m_popupShowing = 0;
    int m_pendingDismissals = 0;
    // Presented while a dismissal waits for the event loop: presented once it has run, in order.
    std::vector<std::pair<AppPopup, bool>> m_presentedMeanwhile;
    std::vector<AppPopup> m_popupStack;
    bool m_isTransitioning = false;
};

} // namespace tarnwick
