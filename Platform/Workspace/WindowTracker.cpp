/*
 * Turns successive window lists into applications and the changes between them. reset() sets the
 * starting point without reporting anything; update() and setActiveWindow() then move the state on
 * and return what changed. The window list is rebuilt on each update, while the record of seen
 * applications outlives it and decides what counts as launched. Queries build their results afresh
 * from the stored windows.
 */
#include "Platform/Workspace/WindowTracker.h"

namespace tarnwick::platform {

WindowTracker::WindowTracker(Resolver resolver, ProcessAlive processAlive)
    : m_resolver(std::move(resolver))
    , m_processAlive(std::move(processAlive))
{ }

// Process 4242 gives handle 4242; window 5 without a process gives 4294967296 + 5 = 4294967301.
// update() relies on this split to tell whether a handle is a process id.
quint64 WindowTracker::handleOf(const WindowState& window)
{
    // Process ids stay below 2^32; windows without a known process get a key above it.
    return window.processId > 0 ? quint64(window.processId) : (quint64(1) << 32) | window.window;
}

void WindowTracker::rebuild(const QList<WindowState>& windows)
{
    m_order.clear();
    m_apps.clear();
    for (const WindowState& window : windows) {
        const quint64 handle = handleOf(window);
        auto it = m_apps.find(handle);
        if (it == m_apps.end()) {
            auto seen = m_seen.constFind(handle);
            // The resolver runs just for unseen handles. m_seen is left alone here, so update()
            // can still tell which ones are new.
            Details details = seen != m_seen.constEnd() ? *seen : m_resolver(window);
            it = m_apps.insert(handle, App { std::move(details), {} });
            m_order << handle;
        }
        it->windows << window;
    }
}

void WindowTracker::reset(const QList<WindowState>& windows, std::optional<quint64> activeWindow)
{
    // Cleared before rebuilding, so names are resolved afresh.
    m_seen.clear();
    rebuild(windows);
    for (auto it = m_apps.cbegin(); it != m_apps.cend(); ++it)
        m_seen.insert(it.key(), it->details);
    m_activeWindow = activeWindow;
    m_lastActiveHandle = activeHandle();
}

WindowTracker::Changes WindowTracker::update(const QList<WindowState>& windows)
{
    // Has to be taken before rebuild(), which clears the old windows.
    QHash<quint64, bool> wasHidden;
    for (auto it = m_apps.cbegin(); it != m_apps.cend(); ++it)
        wasHidden.insert(it.key(), snapshot(it.key(), *it).isHidden);
    rebuild(windows);

    Changes changes;
    for (quint64 handle : std::as_const(m_order)) {
        const App& app = m_apps[handle];
        const RunningApplication now = snapshot(handle, app);
        if (!m_seen.contains(handle)) {
            m_seen.insert(handle, app.details);
            changes.launched << now;
        } else if (wasHidden.value(handle, false) && !now.isHidden) {
            changes.unhidden << now;
        }
    }
    for (auto it = m_seen.begin(); it != m_seen.end();) {
        const bool windowless = !m_apps.contains(it.key());
        const bool pidKnown = it.key() < (quint64(1) << 32);
        // A process without windows is remembered while it lives. A handle above the process range
        // stood for one window, so it is forgotten with it.
        if (windowless && (!pidKnown || !m_processAlive(qint32(it.key()))))
            it = m_seen.erase(it);
        else
            ++it;
    }
    // Runs after the rebuild: an active window reported before it was listed is matched to its
    // application now.
    const Changes activation = noteActivation();
    changes.activated = activation.activated;
    return changes;
}

WindowTracker::Changes WindowTracker::setActiveWindow(std::optional<quint64> activeWindow)
{
    m_activeWindow = activeWindow;
    return noteActivation();
}

WindowTracker::Changes WindowTracker::noteActivation()
{
    Changes changes;
    const std::optional<quint64> handle = activeHandle();
    // Losing the active application reports nothing but is stored, so returning to the same one
    // counts as an activation.
    if (handle != m_lastActiveHandle && handle)
        changes.activated << snapshot(*handle, m_apps[*handle]);
    m_lastActiveHandle = handle;
    return changes;
}

std::optional<quint64> WindowTracker::activeHandle() const
{
    if (!m_activeWindow)
        return std::nullopt;
    for (auto it = m_apps.cbegin(); it != m_apps.cend(); ++it) {
        for (const WindowState& window : it->windows) {
            if (window.window == *m_activeWindow)
                return it.key();
        }
    }
    return std::nullopt;
}

// Normal windows decide the hidden state when there are any: a hidden main window with a visible
// dialog is still hidden. Otherwise every window must be hidden.
RunningApplication WindowTracker::snapshot(quint64 handle, const App& app) const
{
    RunningApplication result;
    result.handle = handle;
    result.identifier = app.details.identifier;
    result.localizedName = app.details.localizedName;
    result.processId = app.windows.isEmpty() ? 0 : app.windows.first().processId;
    bool anyNormal = false;
    bool normalHidden = true;
    bool allHidden = true;
    for (const WindowState& window : app.windows) {
        allHidden = allHidden && window.isHidden;
        result.hasPrivateWindow = result.hasPrivateWindow || window.isPrivate;
        if (window.isNormal) {
            anyNormal = true;
            normalHidden = normalHidden && window.isHidden;
        }
    }
    result.isRegular = anyNormal;
    result.isHidden = !app.windows.isEmpty() && (anyNormal ? normalHidden : allHidden);
    result.isTerminated = result.processId > 0 && !m_processAlive(result.processId);
    return result;
}

QList<RunningApplication> WindowTracker::applications() const
{
    QList<RunningApplication> result;
    result.reserve(m_order.size());
    // Follows m_order, since the hash has no dependable order.
    for (quint64 handle : m_order)
        result << snapshot(handle, m_apps[handle]);
    return result;
}

std::optional<RunningApplication> WindowTracker::frontmost() const
{
    const std::optional<quint64> handle = activeHandle();
    if (!handle)
        return std::nullopt;
    return snapshot(*handle, m_apps[*handle]);
}

std::optional<RunningApplication> WindowTracker::application(quint64 handle) const
{
    const auto it = m_apps.constFind(handle);
    if (it == m_apps.cend())
        return std::nullopt;
    return snapshot(handle, *it);
}

QList<WindowState> WindowTracker::windowsOf(quint64 handle) const
{
    // An unknown handle yields a default App and so an empty list.
    return m_apps.value(handle).windows;
}

} // namespace tarnwick::platform
