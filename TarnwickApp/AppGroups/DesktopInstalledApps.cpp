/*
 * Turns the desktop entries found by the platform layer into the id and name pairs the group
 * editor works with. The scan of all folders runs on a worker thread that a coroutine waits for,
 * while reading one entry or finding one by its id runs on the caller's thread.
 */
#include "TarnwickApp/AppGroups/DesktopInstalledApps.h"

#include "Platform/InstalledApps/DesktopApplications.h"
#include "TarnwickCore/AppIdentity.h"

#include <QCoroThread>
#include <QLocale>
#include <QThread>
#include <memory>

namespace tarnwick {

namespace {

platform::DesktopApplicationScan request(const QStringList& folders)
{
    return { folders, QLocale().name(), appIdentifier() };
}

GroupApp groupApp(const platform::DesktopApplication& application)
{
    return { application.id, application.name };
}

} // namespace

// m_icons is built from m_folders, which works because m_folders is declared first in the class.
DesktopInstalledApps::DesktopInstalledApps(std::optional<QStringList> folders)
    : m_folders(folders ? std::move(*folders) : platform::applicationFolders())
    , m_icons(m_folders)
{ }

QCoro::Task<QList<GroupApp>> DesktopInstalledApps::scan()
{
    // The worker owns copies of what it reads, so it may outlive this object.
    auto found = std::make_shared<QList<platform::DesktopApplication>>();
    // request runs here on the calling thread, while the capture is made; the worker sees only
    // that copy and the shared list.
    std::unique_ptr<QThread> worker(QThread::create(
        [found, scan = request(m_folders)] { *found = platform::scanDesktopApplications(scan); }));
    worker->start();
    // The list is read only after the worker has finished, so it needs no lock, and from here on
    // no member is touched.
    co_await qCoro(worker.get()).waitForFinished();

    QList<GroupApp> apps;
    apps.reserve(found->size());
    for (const auto& application : std::as_const(*found))
        apps.append(groupApp(application));
    co_return apps;
}

std::optional<GroupApp> DesktopInstalledApps::appFromBundle(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    const auto application = platform::readDesktopApplication(url.toLocalFile(), request(m_folders));
    if (!application)
        return std::nullopt;
    return groupApp(*application);
}

QIcon DesktopInstalledApps::icon(const QString& bundleID)
{
    return m_icons.icon(bundleID);
}

std::optional<QString> desktopApplicationName(const QString& bundleID)
{
    const auto application
        = platform::findDesktopApplication(bundleID, request(platform::applicationFolders()));
    if (!application)
        return std::nullopt;
    return application->name;
}

} // namespace tarnwick
