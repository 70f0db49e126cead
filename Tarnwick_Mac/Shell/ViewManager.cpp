/*
 * Moves the main window between pages, details and popups, and tells analytics which screen was
 * reached. The set methods only store and signal, while the show methods go through them and may
 * then report. A popup takes a longer path: present appends it to m_popupStack, and showNextPopup
 * takes the front one once m_currentPopup is empty. A replacing popup first goes through
 * beginTransition, a timer and endTransition, with m_isTransitioning holding back further starts.
 */
#include "Tarnwick_Mac/Shell/ViewManager.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/ContentAnalyticsEvent.h"
#include "TarnwickCore/Clock.h"
#include "Tarnwick_Mac/Shell/MacAnalyticsScreen.h"

namespace tarnwick {

namespace {

// Stores the value whatever it is, and tells whether it differed from the old one.
template <typename T> bool store(T& field, T value)
{
    // Compared before the assignment, which overwrites the old value. An equal popup can still
    // carry other content, since popups compare by identity, so the assignment below does not
    // depend on the result.
    const bool changed = !(field == value);
    field = std::move(value);
    return changed;
}

} // namespace

ViewManager::ViewManager(AnalyticsHub* analytics, TimerFactory& timers, QObject* parent)
    : QObject(parent)
    , m_analytics(analytics)
    , m_timers(timers)
{ }

ViewManager::~ViewManager() = default;

std::optional<AppPopup> ViewManager::sheetPopup() const
{
    if (m_currentPopup && !m_currentPopup->isFullScreen())
        return m_currentPopup;
    return std::nullopt;
}

std::optional<AppPopup> ViewManager::fullScreenPopup() const
{
    if (m_currentPopup && m_currentPopup->isFullScreen())
        return m_currentPopup;
    return std::nullopt;
}

void ViewManager::setCurrentPage(AppPage page)
{
    if (m_currentPage == page)
        return;
    m_currentPage = page;
    Q_EMIT currentPageChanged(page);
}

void ViewManager::setCurrentSettingsSection(SettingsSection section)
{
    if (m_currentSettingsSection == section)
        return;
    m_currentSettingsSection = section;
    Q_EMIT currentSettingsSectionChanged(section);
}

void ViewManager::setCurrentFriend(SharedPayload friendRecord)
{
    if (store(m_currentFriend, std::move(friendRecord)))
        Q_EMIT currentFriendChanged();
}

void ViewManager::setCurrentLockerId(std::optional<QUuid> lockerId)
{
    if (store(m_currentLockerId, std::move(lockerId)))
        Q_EMIT currentLockerIdChanged();
}

void ViewManager::setCurrentArticle(std::optional<WebArticleMetadata> article)
{
    if (store(m_currentArticle, std::move(article)))
        Q_EMIT currentArticleChanged();
}

void ViewManager::setCurrentAppGroupEditor(std::optional<AppGroupEditorTarget> target)
{
    if (store(m_currentAppGroupEditor, std::move(target)))
        Q_EMIT currentAppGroupEditorChanged();
}

void ViewManager::setCurrentPopup(std::optional<AppPopup> popup)
{
    if (store(m_currentPopup, std::move(popup)))
        Q_EMIT currentPopupChanged();
}

void ViewManager::setTransitioning(bool transitioning)
{
    if (m_isTransitioning == transitioning)
        return;
    m_isTransitioning = transitioning;
    Q_EMIT isTransitioningChanged(transitioning);
}

// With A on screen and B waiting, present(C, true) makes the queue B, C. A closes, and after
// transitionMs B is shown, not C, which waits for a later showNextPopup.
void ViewManager::present(const AppPopup& popup, bool replacing)
{
    m_popupStack.push_back(popup);
    Q_EMIT popupStackChanged();
    if (m_isTransitioning)
        return;
    if (!m_currentPopup) {
        setCurrentPopup(std::nullopt);
        showNextPopup();
        return;
    }
    if (!replacing)
        return;
    // Set before the queued call, so another replacing present in the same event loop turn only
    // joins the queue instead of scheduling a second beginTransition.
    setTransitioning(true);
    // The popup on screen stays until the transition's first step runs on the event loop.
    QMetaObject::invokeMethod(this, &ViewManager::beginTransition, Qt::QueuedConnection);
}

void ViewManager::beginTransition()
{
    setCurrentPopup(std::nullopt);
    // The assignment destroys the timer of the previous transition, which endTransition had only
    // stopped.
    m_transitionTimer = m_timers.makeTimer();
    m_transitionTimer->start(transitionMs, [this] { endTransition(); });
}

void ViewManager::endTransition()
{
    // Destroyed later: this runs inside the timer's own callback.
    m_transitionTimer->stop();
    // Cleared first, so a present made by an observer of the next popup is no longer held back as
    // part of the transition.
    setTransitioning(false);
    showNextPopup();
}

void ViewManager::showNextPopup()
{
    if (m_currentPopup || m_popupStack.empty())
        return;
    // Copied before the erase, which would leave a reference to the front dangling. Observers of
    // popupStackChanged run while the popup is in neither the queue nor m_currentPopup.
    AppPopup next = m_popupStack.front();
    m_popupStack.erase(m_popupStack.begin());
    Q_EMIT popupStackChanged();
    setCurrentPopup(next);
    report(next.analyticsName(), true);
}

void ViewManager::showPage(AppPage page)
{
    // Observers of currentPageChanged run before the details are cleared and can still read the
    // old ones.
    setCurrentPage(page);
    setCurrentFriend({});
    setCurrentLockerId(std::nullopt);
    setCurrentArticle(std::nullopt);
    setCurrentAppGroupEditor(std::nullopt);
    logCurrentScreen();
}

void ViewManager::logCurrentScreen()
{
    if (m_currentPage == AppPage::settings)
        report(analyticsName(m_currentSettingsSection), false);
    else
        report(analyticsName(m_currentPage), false);
}

void ViewManager::showFriend(SharedPayload friendRecord)
{
    // Read before the move, which may leave the record empty. Passing an empty record closes the
    // detail and reports nothing.
    const bool opened = friendRecord.hasValue();
    setCurrentFriend(std::move(friendRecord));
    if (opened)
        report(QStringLiteral("friend"), false);
}

void ViewManager::showLocker(std::optional<QUuid> lockerId)
{
    const bool opened = lockerId.has_value();
    setCurrentLockerId(std::move(lockerId));
    if (opened)
        report(QStringLiteral("locker"), false);
}

void ViewManager::showArticle(std::optional<WebArticleMetadata> article)
{
    // Copied, not moved, because the event below still needs the slug and category.
    setCurrentArticle(article);
    if (article && m_analytics) {
        m_analytics->track(ContentAnalyticsEvent::opened(
            QStringLiteral("web_article"), article->slug, article->category.rawValue()));
    }
}

void ViewManager::showAppGroupEditor(std::optional<AppGroupEditorTarget> target)
{
    const std::optional<QString> screen = target ? std::optional(target->analyticsName()) : std::nullopt;
    setCurrentAppGroupEditor(std::move(target));
    if (screen)
        report(*screen, false);
}

void ViewManager::showSettingsSection(SettingsSection section)
{
    setCurrentSettingsSection(section);
    if (m_currentPage == AppPage::settings)
        report(analyticsName(section), false);
}

void ViewManager::openSettings(SettingsSection section)
{
    // Section first, so the single report made by showPage names the new section.
    setCurrentSettingsSection(section);
    showPage(AppPage::settings);
}

void ViewManager::report(const QString& screenName, bool fromPopup)
{
    if (!m_analytics)
        return;
    m_analytics->trackScreenView(MacAnalyticsScreen(screenName), std::nullopt,
        fromPopup ? AnalyticsScreenViewSource::popup() : AnalyticsScreenViewSource::navigation());
}

} // namespace tarnwick
