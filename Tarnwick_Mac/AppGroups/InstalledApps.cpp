/*
 * Lists installed applications as group apps, reads a single one from a picked file and finds
 * icons. Both readers use the same request, so folders, language and the exclusion of this program
 * agree.
 */
#include "Tarnwick_Mac/AppGroups/InstalledApps.h"

#include <QLocale>
#include <QThread>
#include <memory>

#include <QCoroThread>

#include "Platform/InstalledApps/ApplicationIcons.h"
#include "Platform/InstalledApps/DesktopApplications.h"
#include "TarnwickCore/AppIdentity.h"

namespace tarnwick::InstalledApps {

namespace {

platform::DesktopApplicationScan request()
{
    return {folders(), QLocale().name(), appIdentifier()};
}

GroupApp groupApp(const platform::DesktopApplication& application)
{
    return {application.id, application.name};
}

} // namespace

const QStringList& folders()
{
    static const QStringList folders = platform::applicationFolders();
    return folders;
}

QCoro::Task<QList<GroupApp>> scan()
{
    // Shared with the worker's lambda, so the list lives as long as either side holds it.
    auto found = std::make_shared<QList<platform::DesktopApplication>>();
    // request() runs here, on the calling thread, before the worker starts.
    std::unique_ptr<QThread> worker(
        QThread::create([found, scan = request()] { *found = platform::scanDesktopApplications(scan); }));
    worker->start();
    // The worker has finished writing once this returns, so the list needs no lock.
    co_await qCoro(worker.get()).waitForFinished();

    QList<GroupApp> apps;
    apps.reserve(found->size());
    for (const auto& application : std::as_const(*found))
        apps.append(groupApp(application));
    co_return apps;
}

std::optional<GroupApp> appFromBundle(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    const auto application = platform::readDesktopApplication(url.toLocalFile(), request());
    if (!application)
        return std::nullopt;
    return groupApp(*application);
}

QIcon icon(const QString& bundleID)
{
    static platform::ApplicationIcons icons(folders());
    return icons.icon(bundleID);
}

} // namespace tarnwick::InstalledApps
