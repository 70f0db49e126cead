/*
 * Turns the desktop bridge's window reports into applications and their notifications, and
 * workspace requests into bridge requests. Handlers that can change which applications run, are
 * hidden or are in front take a look() first, update the window and application records, then call
 * announce(), which compares the two states, applies the hide rule and emits what changed.
 * Requests only queue work for the compositor, and the records mostly follow its later reports;
 * minimise() is the exception and marks the window at once. m_hidden remembers by number which
 * windows to bring back.
 */
#include "Platform/Workspace/DesktopBridge/BridgedWorkspace.h"

#include "Platform/Browser/Browsers.h"
#include "Platform/DesktopEntries/DesktopEntryFiles.h"
#include "Platform/Workspace/DesktopBridge/DesktopBridge.h"
#include "Platform/Workspace/DesktopEntryIndex.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QtEndian>
#include <algorithm>

namespace tarnwick::platform {

namespace {

// Windows without an app id are applications of their own.
QString bridgedAppKey(const QString& window, const QString& appId)
{
    QString key = appId.trimmed();
    if (key.endsWith(QLatin1String(".desktop")))
        key.chop(8);
    // The newline keeps such a key apart from real app ids, which are trimmed and so cannot start
    // with one. "foo.desktop" and "foo" share the key "foo", while a bare ".desktop" counts as no
    // app id.
    return key.isEmpty() ? QStringLiteral("\n") + window : key;
}

} // namespace

BridgedWorkspace::BridgedWorkspace(DesktopBridge& bridge, QStringList applicationFolders, QObject* parent)
    : Workspace(parent)
    , m_bridge(bridge)
    , m_index(std::make_unique<DesktopEntryIndex>(
          applicationFolders.isEmpty() ? platform::applicationFolders() : applicationFolders))
{
    connect(&bridge, &DesktopBridge::resetReported, this, [this] {
        // After this no application is left to announce, so a reset emits no launch, unhide or
        // activation. Windows reported afterwards count as newly launched.
        const Before before = look();
        forgetAll();
        announce(before);
    });
    connect(&bridge, &DesktopBridge::windowAdded, this,
        [this](const QString& id, const QString& appId, const QString& title, bool minimised) {
            const Before before = look();
            // A window reported twice is replaced, not doubled; its entry moves to the end of the
            // list.
            m_windows.removeIf([&](const Window& window) { return window.id == id; });
            const QString key = bridgedAppKey(id, appId);
            m_windows << Window { id, key, title, minimised };
            // An application is described once, with its first window, so its handle stays the
            // same for as long as it has windows.
            if (!m_apps.contains(key)) {
                m_apps.insert(key, describe(key));
                m_appOrder << key;
            }
            // A window told again under another app id leaves its old application.
            pruneApplications();
            announce(before);
        });
    // No look() and announce() here: a title affects only hasPrivateWindow, which Before does not
    // record.
    connect(&bridge, &DesktopBridge::titleChanged, this, [this](const QString& id, const QString& title) {
        for (Window& window : m_windows) {
            if (window.id == id)
                window.title = title;
        }
    });
    connect(&bridge, &DesktopBridge::minimisedChanged, this, [this](const QString& id, bool minimised) {
        const Before before = look();
        for (Window& window : m_windows) {
            if (window.id == id)
                window.minimised = minimised;
        }
        // Shown again by someone else: no longer ours to restore.
        if (!minimised && m_hidden.remove(windowNumber(id)))
            Q_EMIT hiddenWindowsChanged();
        announce(before);
    });
    connect(&bridge, &DesktopBridge::activeWindowChanged, this, [this](const QString& id) {
        const Before before = look();
        m_active = id;
        announce(before);
    });
    connect(&bridge, &DesktopBridge::windowRemoved, this, [this](const QString& id) {
        const Before before = look();
        m_windows.removeIf([&](const Window& window) { return window.id == id; });
        // Otherwise a later window reported under the same id would count as active before the
        // compositor said so.
        if (m_active == id)
            m_active.clear();
        pruneApplications();
        announce(before);
    });
}

BridgedWorkspace::~BridgedWorkspace() = default;

quint64 BridgedWorkspace::windowNumber(const QString& window)
{
    // The first 8 of the digest's 32 bytes, read in a fixed byte order, make the number. It cannot
    // be turned back into an id, so restoreHiddenWindows() numbers the known windows and compares.
    const QByteArray digest = QCryptographicHash::hash(window.toUtf8(), QCryptographicHash::Sha256);
    return qFromBigEndian<quint64>(digest.constData());
}

void BridgedWorkspace::pruneApplications()
{
    for (auto it = m_appOrder.begin(); it != m_appOrder.end();) {
        const QString key = *it;
        if (std::none_of(m_windows.cbegin(), m_windows.cend(),
                [&](const Window& window) { return window.appKey == key; })) {
            // Both containers lose the key together, since m_appOrder is what the lists are built
            // from and m_apps supplies the data. If the application comes back, describe() gives
            // it a new handle.
            m_apps.remove(key);
            it = m_appOrder.erase(it);
        } else {
            ++it;
        }
    }
}

// m_hidden and m_nextHandle are kept on purpose of identity: window numbers still match once the
// windows are reported again, and a handle from before the reset cannot come to mean another
// application.
void BridgedWorkspace::forgetAll()
{
    m_windows.clear();
    m_apps.clear();
    m_appOrder.clear();
    m_active.clear();
}

BridgedWorkspace::Application BridgedWorkspace::describe(const QString& appKey)
{
    Application application;
    application.handle = m_nextHandle++;
    // Refreshed before the lookup, so an application whose desktop entry was added while this
    // program runs can still be found.
    m_index->refreshIfChanged();
    const QString appId = appKey.startsWith(u'\n') ? QString() : appKey;
    if (const auto entry = m_index->match(appId, appId, {})) {
        application.identifier = entry->id;
        application.name = entry->name.isEmpty() ? appId : entry->name;
    } else {
        application.identifier = fallbackIdentifier(appId, {});
        application.name = appId;
    }
    return application;
}

RunningApplication BridgedWorkspace::snapshot(const QString& appKey) const
{
    // The key must be in m_apps. For an unknown one the const lookup gives a default Application,
    // with handle 0 and no names.
    const Application& app = m_apps[appKey];
    RunningApplication result;
    result.handle = app.handle;
    result.identifier = app.identifier;
    result.localizedName = app.name;
    result.isRegular = true;
    bool any = false;
    bool allMinimised = true;
    for (const Window& window : m_windows) {
        if (window.appKey != appKey)
            continue;
        any = true;
        allMinimised = allMinimised && window.minimised;
        result.hasPrivateWindow = result.hasPrivateWindow || isPrivateBrowserWindow(appKey, window.title);
    }
    // One visible window is enough to count as shown: of two windows with one minimised, the
    // application is not hidden. Without the check on any, an application with no windows would
    // come out hidden.
    result.isHidden = any && allMinimised;
    return result;
}

BridgedWorkspace::Before BridgedWorkspace::look() const
{
    Before before;
    for (const QString& key : m_appOrder) {
        before.apps.insert(key);
        if (snapshot(key).isHidden)
            before.hiddenApps.insert(key);
    }
    // If the active id is empty or belongs to no reported window, frontApp stays empty.
    for (const Window& window : m_windows) {
        if (window.id == m_active)
            before.frontApp = window.appKey;
    }
    return before;
}

void BridgedWorkspace::announce(const Before& before)
{
    const Before now = look();
    QList<QString> launched;
    QList<QString> unhidden;
    for (const QString& key : std::as_const(m_appOrder)) {
        if (!before.apps.contains(key))
            launched << key;
        else if (before.hiddenApps.contains(key) && !now.hiddenApps.contains(key))
            unhidden << key;
    }
    QList<QString> activated;
    // Losing the front application is not announced. Going from "a" to none and back to "a"
    // activates "a" again.
    if (!now.frontApp.isEmpty() && now.frontApp != before.frontApp)
        activated << now.frontApp;

    // Hidden before anyone hears of them, so the notifications already tell them hidden.
    if (m_rule) {
        // An application can be both launched and activated in one round; the rule is asked about
        // it once.
        QSet<QString> decided;
        for (const QList<QString>* list : { &launched, &unhidden, &activated }) {
            for (const QString& key : *list) {
                if (decided.contains(key))
                    continue;
                decided.insert(key);
                const RunningApplication application = snapshot(key);
                if (!application.isHidden && m_rule(application))
                    hide(application);
            }
        }
    }

    // A listener may delete this workspace or change its applications, so both are checked before
    // each signal. The loops run over local lists, and snapshot() is taken at the moment of the
    // signal.
    QPointer<BridgedWorkspace> self(this);
    for (const QString& key : std::as_const(launched)) {
        if (!self || !m_apps.contains(key))
            return;
        Q_EMIT applicationLaunched(snapshot(key));
    }
    for (const QString& key : std::as_const(unhidden)) {
        if (!self || !m_apps.contains(key))
            return;
        Q_EMIT applicationUnhidden(snapshot(key));
    }
    for (const QString& key : std::as_const(activated)) {
        if (!self || !m_apps.contains(key))
            return;
        Q_EMIT applicationActivated(snapshot(key));
    }
}

QList<RunningApplication> BridgedWorkspace::runningApplications() const
{
    QList<RunningApplication> applications;
    for (const QString& key : m_appOrder)
        applications << snapshot(key);
    return applications;
}

std::optional<RunningApplication> BridgedWorkspace::frontmostApplication() const
{
    const QString front = look().frontApp;
    if (front.isEmpty())
        return std::nullopt;
    return snapshot(front);
}

QList<QString> BridgedWorkspace::windowsOf(const RunningApplication& application) const
{
    QList<QString> windows;
    for (auto it = m_apps.cbegin(); it != m_apps.cend(); ++it) {
        // Matched by handle alone, so a caller's copy with an outdated name or hidden state still
        // works. A handle whose application is gone gives an empty list.
        if (it->handle != application.handle)
            continue;
        for (const Window& window : m_windows) {
            if (window.appKey == it.key())
                windows << window.id;
        }
    }
    return windows;
}

void BridgedWorkspace::minimise(const QString& id)
{
    m_bridge.request(DesktopBridge::Request::Minimise, id);
    // Counted as minimised at once; the compositor's report confirms it or says otherwise.
    for (Window& window : m_windows) {
        if (window.id == id)
            window.minimised = true;
    }
}

bool BridgedWorkspace::hide(const RunningApplication& application)
{
    // Windows already minimised are left out, so those the user minimised are not brought back by
    // restoreHiddenWindows(). The ids are gathered first because minimise() writes to the list
    // being read here.
    QList<QString> hiding;
    for (const Window& window : std::as_const(m_windows)) {
        if (!window.minimised && windowsOf(application).contains(window.id))
            hiding << window.id;
    }
    if (hiding.isEmpty())
        return false;
    const qsizetype before = m_hidden.size();
    for (const QString& id : std::as_const(hiding)) {
        minimise(id);
        m_hidden.insert(windowNumber(id));
    }
    if (m_hidden.size() != before)
        Q_EMIT hiddenWindowsChanged();
    return true;
}

bool BridgedWorkspace::terminate(const RunningApplication& application)
{
    const QList<QString> windows = windowsOf(application);
    for (const QString& id : windows)
        m_bridge.request(DesktopBridge::Request::Close, id);
    // True means closing was asked for, not that it happened: the windows stay listed until the
    // compositor reports them removed.
    return !windows.isEmpty();
}

bool BridgedWorkspace::activate(const RunningApplication& application)
{
    const QList<QString> windows = windowsOf(application);
    // Every window comes back; the first one, asked last, ends up in front.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        m_bridge.request(DesktopBridge::Request::Activate, *it);
    return !windows.isEmpty();
}

void BridgedWorkspace::restoreHiddenWindows()
{
    // Emptied before the requests go out, so the compositor's later reports find nothing to remove
    // from m_hidden and do not signal the change again.
    const QSet<quint64> hidden = std::exchange(m_hidden, {});
    if (hidden.isEmpty())
        return;
    for (const Window& window : std::as_const(m_windows)) {
        if (window.minimised && hidden.contains(windowNumber(window.id)))
            m_bridge.request(DesktopBridge::Request::Unminimise, window.id);
    }
    Q_EMIT hiddenWindowsChanged();
}

QList<quint64> BridgedWorkspace::hiddenWindows() const
{
    QList<quint64> windows(m_hidden.cbegin(), m_hidden.cend());
    // A QSet has no fixed order; sorting makes equal sets give equal lists.
    std::sort(windows.begin(), windows.end());
    return windows;
}

void BridgedWorkspace::adoptHiddenWindows(const QList<quint64>& windows)
{
    const qsizetype before = m_hidden.size();
    // The numbers may belong to windows not reported yet. They wait in the set and are matched
    // when restoreHiddenWindows() runs.
    for (const quint64 window : windows)
        m_hidden.insert(window);
    if (m_hidden.size() != before)
        Q_EMIT hiddenWindowsChanged();
}

void BridgedWorkspace::setHideOnSight(HideRule rule)
{
    // Setting a rule hides nothing by itself: announce() asks it when an application is next
    // launched, unhidden or activated.
    m_rule = std::move(rule);
}

} // namespace tarnwick::platform
