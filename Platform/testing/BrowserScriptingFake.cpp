/*
 * Answers browser calls from tables kept per browser id, with one mutex guarding the tables, the
 * call log and the gate. The four browser operations take the lock and go through enter(), which
 * logs the call, blocks while the gate is held, and may return a status that ends the operation
 * early. Otherwise the operation answers from the tables.
 */
#include "Platform/testing/BrowserScriptingFake.h"

namespace tarnwick::platform {

void FakeBrowserScripting::setTabs(const QString& browserId, QList<BrowserTab> tabs)
{
    QMutexLocker lock(&m_mutex);
    m_tabs[browserId] = std::move(tabs);
}

QList<BrowserTab> FakeBrowserScripting::tabs(const QString& browserId) const
{
    QMutexLocker lock(&m_mutex);
    return m_tabs.value(browserId);
}

void FakeBrowserScripting::setFrontTab(const QString& browserId, std::optional<BrowserTab> tab)
{
    QMutexLocker lock(&m_mutex);
    m_frontTabs[browserId] = std::move(tab);
}

void FakeBrowserScripting::setStatus(const QString& browserId, BrowserStatus status)
{
    QMutexLocker lock(&m_mutex);
    m_statuses[browserId] = status;
}

void FakeBrowserScripting::hold()
{
    QMutexLocker lock(&m_mutex);
    m_held = true;
}

void FakeBrowserScripting::release()
{
    QMutexLocker lock(&m_mutex);
    m_held = false;
    m_gate.wakeAll();
}

// A call that does not block raises and lowers the count under one lock, so only calls not yet
// past the gate are seen here.
int FakeBrowserScripting::waitingCalls() const
{
    QMutexLocker lock(&m_mutex);
    return m_waiting;
}

QList<FakeBrowserScripting::Call> FakeBrowserScripting::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QList<FakeBrowserScripting::Call> FakeBrowserScripting::calls(const QString& op) const
{
    QMutexLocker lock(&m_mutex);
    QList<Call> matching;
    for (const Call& call : m_calls) {
        if (call.op == op)
            matching << call;
    }
    return matching;
}

void FakeBrowserScripting::interrupt()
{
    QMutexLocker lock(&m_mutex);
    m_interrupted = true;
    m_gate.wakeAll();
}

// The caller must hold m_mutex. Waiting gives it up, so a test can change tabs or statuses
// meanwhile, and takes it back before returning. An empty result means the operation should go on
// and answer from the tables.
std::optional<BrowserStatus> FakeBrowserScripting::enter(const Call& call)
{
    m_calls.append(call);
    ++m_waiting;
    // Checked in a loop because a wakeup can be spurious, or hold() may have closed the gate again
    // before this thread got the lock.
    while (m_held && !m_interrupted)
        m_gate.wait(&m_mutex);
    --m_waiting;
    // The flag stays set, so after interrupt() later calls fail too, even while held.
    if (m_interrupted)
        return BrowserStatus::failed;
    // Read after the wait, so a status set while the call was held applies to it.
    const BrowserStatus status = m_statuses.value(call.browserId, BrowserStatus::answered);
    return status == BrowserStatus::answered ? std::nullopt : std::optional(status);
}

TabListOutcome FakeBrowserScripting::listTabs(const QString& browserId)
{
    QMutexLocker lock(&m_mutex);
    if (const auto status = enter({ QStringLiteral("listTabs"), browserId, 0, 0, {} }))
        return { *status, {}, QStringLiteral("scripted") };
    return TabListOutcome::answered(m_tabs.value(browserId));
}

CloseTabOutcome FakeBrowserScripting::closeTab(
    const QString& browserId, int window, int index, const QString& url)
{
    QMutexLocker lock(&m_mutex);
    if (const auto status = enter({ QStringLiteral("closeTab"), browserId, window, index, url }))
        return { *status, false, QStringLiteral("scripted") };
    auto& tabs = m_tabs[browserId];
    const auto it = std::find_if(tabs.begin(), tabs.end(),
        [&](const BrowserTab& t) { return t.window == window && t.index == index; });
    // A tab at that place with another URL is left alone, and the answer is false rather than a
    // failure.
    if (it == tabs.end() || it->url != url)
        return CloseTabOutcome::answered(false);
    tabs.erase(it);
    // The tabs to its right move one place left, as in a browser.
    for (auto& tab : tabs) {
        // Closing index 2 of 1, 2, 3 turns 3 into 2; other windows keep their numbers.
        if (tab.window == window && tab.index > index)
            --tab.index;
    }
    return CloseTabOutcome::answered(true);
}

void FakeBrowserScripting::setIncognitoAccess(const QString& browserId, bool allowed)
{
    QMutexLocker lock(&m_mutex);
    if (allowed)
        m_incognitoAllowed.insert(browserId);
    else
        m_incognitoAllowed.remove(browserId);
}

IncognitoAccessOutcome FakeBrowserScripting::incognitoAccess(const QString& browserId)
{
    QMutexLocker lock(&m_mutex);
    if (const auto status = enter({ QStringLiteral("incognitoAccess"), browserId, 0, 0, {} }))
        return { *status, false, QStringLiteral("scripted") };
    return IncognitoAccessOutcome::answered(m_incognitoAllowed.contains(browserId));
}

FrontTabOutcome FakeBrowserScripting::frontTab(const QString& browserId)
{
    QMutexLocker lock(&m_mutex);
    if (const auto status = enter({ QStringLiteral("frontTab"), browserId, 0, 0, {} }))
        return { *status, std::nullopt, QStringLiteral("scripted") };
    // A stored empty value means no front tab, unlike a missing entry, which falls back to the tab
    // list.
    if (m_frontTabs.contains(browserId))
        return FrontTabOutcome::answered(m_frontTabs.value(browserId));
    const auto tabs = m_tabs.value(browserId);
    for (const auto& tab : tabs) {
        if (tab.window == 1 && tab.index == 1)
            return FrontTabOutcome::answered(tab);
    }
    return FrontTabOutcome::answered(std::nullopt);
}

} // namespace tarnwick::platform
