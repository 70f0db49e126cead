/*
 * Fills a dependency container with one factory per platform service, each registered under the
 * type by which other code asks for it. Most factories need nothing else and ignore the container
 * they are given. SystemdUserServices is the exception: it is neither a fake nor a manual class,
 * and is kept off the system by what it is built with, namely the container's process runner and a
 * folder of the test's choice.
 */
#include "TarnwickApp/testing/FakePlatformAssembly.h"

#include "Platform/UserServices/SystemdUserServices.h"
#include "Platform/testing/BrowserScriptingFake.h"
#include "Platform/testing/FakeApplicationActivity.h"
#include "Platform/testing/FakeAsyncProcessRunner.h"
#include "Platform/testing/FakeCalendarReader.h"
#include "Platform/testing/FakeDesktopExtension.h"
#include "Platform/testing/FakeDesktopState.h"
#include "Platform/testing/FakeEventSounds.h"
#include "Platform/testing/FakeLoginItem.h"
#include "Platform/testing/FakeNotificationCenter.h"
#include "Platform/testing/FakeNotificationSettingsLink.h"
#include "Platform/testing/FakeProcessRunner.h"
#include "Platform/testing/FakeUrlOpener.h"
#include "Platform/testing/FakeWorkspace.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/testing/FakeInstalledApps.h"
#include "TarnwickApp/testing/FakePanelHost.h"
#include "TarnwickCore/Clock.h"

#include <QDir>

namespace tarnwick {

void registerFakePlatform(DependencyContainer& c, const QString& folder)
{
    using namespace platform;
    // The type argument is the key, not the class built in the lambda, so a replacement has to be
    // registered under the same type.
    c.registerType<Clock>([](DependencyContainer&) { return std::make_unique<ManualClock>(); });
    c.registerType<TimerFactory>([](DependencyContainer&) { return std::make_unique<ManualTimerFactory>(); });
    c.registerType<Workspace>([](DependencyContainer&) { return std::make_unique<FakeWorkspace>(); });
    c.registerType<BrowserScripting>(
        [](DependencyContainer&) { return std::make_unique<FakeBrowserScripting>(); });
    c.registerType<DesktopState>([](DependencyContainer&) { return std::make_unique<FakeDesktopState>(); });
    c.registerType<DesktopExtension>(
        [](DependencyContainer&) { return std::make_unique<FakeDesktopExtension>(); });
    // The using directive covers `platform` alone, so fakes in its nested `testing` namespace are
    // spelled out.
    c.registerType<CalendarReader>(
        [](DependencyContainer&) { return std::make_unique<platform::testing::FakeCalendarReader>(); });
    // The registered type is itself a shared_ptr, which gives two layers: the outer unique_ptr is
    // what a factory returns, and copies of the inner pointer share one fake and keep it alive.
    c.registerType<std::shared_ptr<NotificationCenter>>([](DependencyContainer&) {
        return std::make_unique<std::shared_ptr<NotificationCenter>>(
            std::make_shared<platform::testing::FakeNotificationCenter>());
    });
    c.registerType<ProcessRunner>([](DependencyContainer&) { return std::make_unique<FakeProcessRunner>(); });
    c.registerType<AsyncProcessRunner>(
        [](DependencyContainer&) { return std::make_unique<FakeAsyncProcessRunner>(); });
    // `folder` is captured by value because the factory may run after this function has returned,
    // when the caller's string can be gone. The inner `c` hides the outer one, so the runner comes
    // from the container passed to the factory.
    c.registerType<SystemdUserServices>([folder](DependencyContainer& c) {
        // With a folder of /tmp/t the units belong in /tmp/t/systemd/user. /bin/false does nothing
        // but exit with a failure.
        return std::make_unique<SystemdUserServices>(c.resolve<ProcessRunner>(),
            QDir(folder).filePath(QStringLiteral("systemd/user")), QStringLiteral("/bin/false"));
    });
    c.registerType<InstalledApps>(
        [](DependencyContainer&) { return std::make_unique<test::FakeInstalledApps>(); });
    c.registerType<UrlOpener>(
        [](DependencyContainer&) { return std::make_unique<platform::testing::FakeUrlOpener>(); });
    c.registerType<NotificationSettingsLink>([](DependencyContainer&) {
        return std::make_unique<platform::testing::FakeNotificationSettingsLink>();
    });
    c.registerType<ApplicationActivity>(
        [](DependencyContainer&) { return std::make_unique<FakeApplicationActivity>(); });
    c.registerType<EventSounds>(
        [](DependencyContainer&) { return std::make_unique<fakes::FakeEventSounds>(); });
    c.registerType<FloatingPanelHost>(
        [](DependencyContainer&) { return std::make_unique<fakes::FakePanelHost>(); });
    c.registerType<LoginItem>(
        [](DependencyContainer&) { return std::make_unique<platform::testing::FakeLoginItem>(); });
    c.registerType<ForegroundSwitching>(
        [](DependencyContainer&) { return std::make_unique<fakes::FakeForegroundSwitching>(); });
}

} // namespace tarnwick
