/*
 * Loads a script into KWin through a chain of awaited D-Bus calls: check for an old copy, unload
 * it, load the new file, start it. The loader may be destroyed at any suspension, so load() works
 * on local copies and checks a guarded pointer before touching members. The m_loaded flag records
 * that KWin holds the script and decides whether unload(), also run by the destructor, sends
 * anything.
 */
#include "Platform/Workspace/DesktopBridge/KWinScriptLoader.h"

#include "Platform/PlatformLog.h"

#include <QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QPointer>

namespace tarnwick::platform {

namespace {

QDBusMessage kwinScriptingCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
        QStringLiteral("org.kde.kwin.Scripting"), method);
}

} // namespace

KWinScriptLoader::KWinScriptLoader(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
{ }

KWinScriptLoader::~KWinScriptLoader()
{
    unload();
}

QCoro::Task<bool> KWinScriptLoader::load()
{
    const QString plugin = QLatin1String(pluginName);
    // Copied before the first suspension; the loader may be gone when a reply comes.
    QPointer<KWinScriptLoader> self(this);
    const QDBusConnection bus = m_options.bus;
    const int timeoutMs = m_options.callTimeoutMs;
    const QString scriptPath = m_options.scriptPath;
    QDBusMessage loaded = kwinScriptingCall(QStringLiteral("isScriptLoaded"));
    loaded << plugin;
    const QDBusPendingReply<bool> isLoaded = co_await bus.asyncCall(loaded, timeoutMs);
    if (!self)
        co_return false;
    if (isLoaded.isError()) {
        qCWarning(lcPlatform) << "KWin's scripting does not answer:" << isLoaded.error().message();
        co_return false;
    }
    if (isLoaded.value()) {
        QDBusMessage stale = kwinScriptingCall(QStringLiteral("unloadScript"));
        stale << plugin;
        // The result is ignored; if the old copy stays, the load below decides the outcome. No
        // check of self is needed here, as only locals are used up to the next one.
        co_await bus.asyncCall(stale, timeoutMs);
    }
    QDBusMessage load = kwinScriptingCall(QStringLiteral("loadScript"));
    load << scriptPath << plugin;
    const QDBusPendingReply<int> id = co_await bus.asyncCall(load, timeoutMs);
    // The destructor ran while m_loaded was still false and so unloaded nothing; this coroutine
    // has to do it from its copies.
    if (!self) {
        // Gone while KWin loaded it: the script must not outlive the program.
        QDBusMessage unload = kwinScriptingCall(QStringLiteral("unloadScript"));
        unload << plugin;
        bus.asyncCall(unload, timeoutMs);
        co_return false;
    }
    // KWin answers with a script id, and a negative one means it refused the script.
    if (id.isError() || id.value() < 0) {
        qCWarning(lcPlatform) << "KWin did not load the desktop bridge script";
        co_return false;
    }
    // Set before start is awaited, so the script is unloaded even when starting fails or the
    // loader dies meanwhile. No member is touched after this.
    m_loaded = true;
    const QDBusPendingReply<> started
        = co_await bus.asyncCall(kwinScriptingCall(QStringLiteral("start")), timeoutMs);
    if (started.isError())
        qCWarning(lcPlatform) << "KWin did not start its loaded scripts:" << started.error().message();
    co_return !started.isError();
}

void KWinScriptLoader::unload()
{
    if (!m_loaded)
        return;
    // Cleared first, so the destructor sends no second request after an explicit unload().
    m_loaded = false;
    QDBusMessage unload = kwinScriptingCall(QStringLiteral("unloadScript"));
    unload << QString::fromLatin1(pluginName);
    m_options.bus.asyncCall(unload, m_options.callTimeoutMs);
}

} // namespace tarnwick::platform
