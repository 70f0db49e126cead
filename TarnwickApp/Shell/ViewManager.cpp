/*
 * Holds what the window shows (page, settings section, detail and popup) and signals each actual
 * change. Popups wait in m_popupStack until showNextPopup moves the front one on screen. A
 * replacing popup goes through a timed transition, while a dismissal runs later from the event
 * loop. Whatever is presented while a dismissal is pending waits in m_presentedMeanwhile and
 * passes through present again after the last one.
 */
#include "TarnwickApp/Shell/ViewManager.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Shell/AppAnalyticsScreen.h"
#include "TarnwickApp/Shell/PageTable.h"
#include "TarnwickCore/Clock.h"

#include <algorithm>

namespace tarnwick {

namespace {

// Stores the value whatever it is, and tells whether it differed from the old one.
template <typename T> bool store(T& field, T value)
{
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

void ViewManager::setPageTable(std::shared_ptr<const PageTable> pages)
{
    m_pages = std::move(pages);
    // The window never opens on a page without a view: the first page the sidebar lists stands in.
    const PageEntry* current = m_pages ? m_pages->find(m_currentPage) : nullptr;
    // An unregistered current page counts as having no view. If the sidebar lists no built page
    // either, the current page stays.
    if (m_pages && !(current && current->built)) {
        if (const std::optional<AppPage> first = m_pages->firstSidebarPage())
            setCurrentPage(*first);
    }
}

// Sheets and full-screen popups share one slot, so at most one of these two queries gives a value.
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

void ViewManager::setCurrentDetail(SharedPayload detail)
{
    if (store(m_currentDetail, std::move(detail)))
        Q_EMIT currentDetailChanged();
}

void ViewManager::setCurrentPopup(std::optional<AppPopup> popup)
{
    if (!store(m_currentPopup, std::move(popup)))
        return;
    // Counts closing as well as showing: if showing A makes it 1, closing A makes it 2 and showing
    // B makes it 3, so a dismissal meant for A cannot close B.
    ++m_popupShowing;
    Q_EMIT currentPopupChanged();
}

void ViewManager::setTransitioning(bool transitioning)
{
    if (m_isTransitioning == transitioning)
        return;
    m_isTransitioning = transitioning;
    Q_EMIT isTransitioningChanged(transitioning);
}

void ViewManager::present(const AppPopup& popup, bool replacing)
{
    // What is presented after a dismissal comes after it, as if the popup had already closed.
    if (m_pendingDismissals > 0) {
        m_presentedMeanwhile.push_back({ popup, replacing });
        return;
    }
    m_popupStack.push_back(popup);
    Q_EMIT popupStackChanged();
    // During a transition the popup only queues; endTransition shows the front of the queue.
    if (m_isTransitioning)
        return;
    if (!m_currentPopup) {
        showNextPopup();
        return;
    }
    if (!replacing)
        return;
    setTransitioning(true);
    // The popup on screen stays until the transition's first step runs on the event loop.
    QMetaObject::invokeMethod(this, &ViewManager::beginTransition, Qt::QueuedConnection);
}

// Does nothing when an equal popup is on screen or waiting in either list. Otherwise it drops the
// waiting popups whose route is in routes, and replaces the one on screen only if its route is
// listed too.
void ViewManager::presentInPlaceOf(const AppPopup& popup, const QStringList& routes)
{
    const auto waiting = [&popup](const auto& entry) { return entry.first == popup; };
    if ((m_currentPopup && *m_currentPopup == popup)
        || std::find(m_popupStack.begin(), m_popupStack.end(), popup) != m_popupStack.end()
        || std::any_of(m_presentedMeanwhile.begin(), m_presentedMeanwhile.end(), waiting))
        return;
    const auto ofKind = [&routes](const AppPopup& other) { return routes.contains(other.route()); };
    if (std::erase_if(m_popupStack, ofKind) > 0)
        Q_EMIT popupStackChanged();
    std::erase_if(m_presentedMeanwhile, [&ofKind](const auto& entry) { return ofKind(entry.first); });
    present(popup, m_currentPopup && ofKind(*m_currentPopup));
}

void ViewManager::dismissPopup()
{
    // Raised at once rather than in the queued call, so that a present made in between is held
    // back. The showing number is also captured now: two calls in a row carry the same number, and
    // once the first has closed the popup the second no longer matches.
    ++m_pendingDismissals;
    QMetaObject::invokeMethod(
        this, [this, showing = m_popupShowing] { dismiss(showing); }, Qt::QueuedConnection);
}

void ViewManager::dismiss(quint64 showing)
{
    --m_pendingDismissals;
    // A popup that has already gone (replaced, or closed by an earlier call) is not closed twice.
    if (showing == m_popupShowing) {
        setCurrentPopup(std::nullopt);
        showNextPopup();
    }
    // While another dismissal is pending, present would only hold these popups back again.
    if (m_pendingDismissals > 0)
        return;
    // The list is emptied before the loop because a listener may dismiss a popup meanwhile, which
    // makes present add to it again.
    const std::vector<std::pair<AppPopup, bool>> meanwhile = std::exchange(m_presentedMeanwhile, {});
    for (const auto& [popup, replacing] : meanwhile)
        present(popup, replacing);
}

void ViewManager::beginTransition()
{
    // The screen stays empty until the timer fires; the transitioning flag keeps present from
    // filling it early.
    setCurrentPopup(std::nullopt);
    m_transitionTimer = m_timers.makeTimer();
    m_transitionTimer->start(transitionMs, [this] { endTransition(); });
}

void ViewManager::endTransition()
{
    // Destroyed later: this runs inside the timer's own callback.
    m_transitionTimer->stop();
    // Cleared before the next popup shows, so a present made in response to that popup is not
    // treated as part of the transition.
    setTransitioning(false);
    showNextPopup();
}

void ViewManager::showNextPopup()
{
    if (m_currentPopup || m_popupStack.empty())
        return;
    // Copied out first, since the erase destroys the front element.
    AppPopup next = m_popupStack.front();
    m_popupStack.erase(m_popupStack.begin());
    Q_EMIT popupStackChanged();
    setCurrentPopup(next);
    report(next.analyticsName(), true);
}

void ViewManager::showPage(AppPage page)
{
    setCurrentPage(page);
    // An open detail closes with every page shown, and the screen is logged even if the page is
    // the same.
    setCurrentDetail({});
    logCurrentScreen();
}

void ViewManager::logCurrentScreen()
{
    if (m_currentPage == AppPage::settings)
        report(analyticsName(m_currentSettingsSection), false);
    else
        report(m_pages ? m_pages->analyticsName(m_currentPage) : m_currentPage.id(), false);
}

void ViewManager::showDetail(SharedPayload detail, const QString& screenName)
{
    // Read before the move, which leaves the payload empty. Closing a detail reports nothing.
    const bool opened = detail.hasValue();
    setCurrentDetail(std::move(detail));
    if (opened && !screenName.isEmpty())
        report(screenName, false);
}

void ViewManager::showSettingsSection(SettingsSection section)
{
    setCurrentSettingsSection(section);
    // While another page is open the section is only remembered.
    if (m_currentPage == AppPage::settings)
        report(analyticsName(section), false);
}

void ViewManager::openSettings(SettingsSection section)
{
    // The section is set first because showPage logs it; the other order would report the previous
    // section.
    setCurrentSettingsSection(section);
    showPage(AppPage::settings);
}

void ViewManager::report(const QString& screenName, bool fromPopup)
{
    if (!m_analytics)
        return;
    m_analytics->trackScreenView(AppAnalyticsScreen(screenName), std::nullopt,
        fromPopup ? AnalyticsScreenViewSource::popup() : AnalyticsScreenViewSource::navigation());
}

} // namespace tarnwick
