/*
 * Starts the program inside a test and drives it through its widgets, with files, environment and
 * outside services of the test's own. SetUp joins a private desktop and points the XDG variables
 * into the temporary folder; startApp then builds the program from assemblyOptions and
 * registerPlatform, where fakes take the place of most outside services. Tests set the fixture's
 * flags before startApp, because they are read as the program is put together. Widgets are looked
 * up by object name with findVisible and then clicked or typed into. The folders last until
 * TearDown, so stopApp followed by startApp acts as a restart on the same data.
 */
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"

#include "BackendClient/SessionStore.h"
#include "Platform/Calendar/CalendarReader.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Processes/AsyncProcessRunner.h"
#include "Platform/Processes/ProcessRunner.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "Platform/UserServices/SystemdUserServices.h"
#include "Platform/Workspace/Workspace.h"
#include "Platform/testing/FakeAsyncProcessRunner.h"
#include "Platform/testing/FakeCalendarReader.h"
#include "Platform/testing/FakeNotificationCenter.h"
#include "Platform/testing/FakeProcessRunner.h"
#include "Platform/testing/FakeTrayHost.h"
#include "Platform/testing/FakeUrlOpener.h"
#include "Platform/testing/XvfbDesktop.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Composition/AppLaunch.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Composition/LinuxPlatformAssembly.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

namespace tarnwick::test {

namespace {
// SetUp saves these before changing them and TearDown puts them back. A further variable set in
// SetUp has to be listed here too, or its value leaks into the tests that run later in the same
// process.
constexpr const char* changedVariables[] = { "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME" };
}

EndToEndTest::EndToEndTest() = default;
EndToEndTest::~EndToEndTest() = default;

// GoogleTest still calls TearDown when this skips or fails, so an early return may leave the
// desktop unmade and no variables saved.
void EndToEndTest::SetUp()
{
    TempDirTest::SetUp();
    if (qEnvironmentVariableIsSet(noDesktopVariable))
        GTEST_SKIP() << qPrintable(qEnvironmentVariable(noDesktopVariable));
    m_desktop = std::make_unique<platform::XvfbDesktop>(path(QStringLiteral("home")));
    const auto joined = m_desktop->attach();
    ASSERT_EQ(joined, platform::XvfbDesktop::Availability::ready) << qPrintable(m_desktop->message());

    // The program's applications are the test's desktop entries only; its units go below the test's
    // configuration folder.
    for (const char* name : changedVariables)
        m_savedVariables.emplace_back(name, qgetenv(name));
    // These folders must agree with the helpers below: applicationsFolder and dataFolder lie under
    // "data", and unitFolder lies under "config".
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(path(QStringLiteral("system"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
    ASSERT_TRUE(QDir().mkpath(applicationsFolder()));
}

// The order matters: the program goes while its desktop, variables and files still exist, and the
// temporary folder goes last.
void EndToEndTest::TearDown()
{
    stopApp();
    m_desktop.reset();
    for (const auto& [name, value] : m_savedVariables) {
        // Null means the variable was not set at all, so it is removed again; one that was set but
        // empty is not null and is written back as empty.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    TempDirTest::TearDown();
}

AppAssemblyOptions EndToEndTest::assemblyOptions() const
{
    AppAssemblyOptions options;
    if (!localOnly)
        options.backend = SupabaseConfig { backendUrl, backendKey };
    options.dataFolder = dataFolder();
    options.cacheFolder = path(QStringLiteral("cache/AppCache"));
    options.settingsFile = path(QStringLiteral("settings.ini"));
    options.programPath = path(QStringLiteral("bin/tarnwick"));
    // The default factory makes a new memory store on each call, so a test that needs a session to
    // outlast a restart supplies its own makeSessionStore.
    options.makeSessionStore = makeSessionStore ? makeSessionStore : [] {
        return std::make_unique<backend::MemorySessionStore>();
    };
    return options;
}

// The Linux platform is registered first so that the fakes can then replace single services in it.
// The test's registerMore runs last and can therefore replace any of these in turn.
void EndToEndTest::registerPlatform(DependencyContainer& c) const
{
    using namespace platform;
    registerLinuxPlatform(c, path(QStringLiteral("bin/tarnwick")));
    c.registerType<ProcessRunner>([](DependencyContainer&) { return std::make_unique<FakeProcessRunner>(); });
    c.registerType<AsyncProcessRunner>(
        [](DependencyContainer&) { return std::make_unique<FakeAsyncProcessRunner>(); });
    // This is the real class, but the runner it resolves is the fake registered above and its
    // folder is the test's own.
    c.registerType<SystemdUserServices>([folder = unitFolder()](DependencyContainer& c) {
        return std::make_unique<SystemdUserServices>(
            c.resolve<ProcessRunner>(), folder, QStringLiteral("/bin/false"));
    });
    // The registered type is the shared_ptr itself, so the factory returns a unique_ptr that holds
    // a shared_ptr.
    c.registerType<std::shared_ptr<NotificationCenter>>([](DependencyContainer&) {
        return std::make_unique<std::shared_ptr<NotificationCenter>>(
            std::make_shared<testing::FakeNotificationCenter>());
    });
    if (!realCalendars)
        c.registerType<CalendarReader>(
            [](DependencyContainer&) { return std::make_unique<testing::FakeCalendarReader>(); });
    c.registerType<UrlOpener>(
        [](DependencyContainer&) { return std::make_unique<testing::FakeUrlOpener>(); });
    c.registerType<TrayHost>([](DependencyContainer&) { return std::make_unique<testing::FakeTrayHost>(); });
    if (registerMore)
        registerMore(c);
}

// Ends any program still running, so references and widget pointers from an earlier start are no
// longer valid after this call.
TarnwickApp& EndToEndTest::startApp()
{
    stopApp();
    // Written before the program exists, and the block ends this Settings object before the
    // program opens the same file.
    if (!firstRun) {
        Settings settings(path(QStringLiteral("settings.ini")));
        settings.set(ShellSettings::hasCompletedOnboarding, true);
    }
    TarnwickApp::Options options;
    options.assembly = assemblyOptions();
    options.registerPlatform = [this](DependencyContainer& c) { registerPlatform(c); };
    options.background = background;
    m_app = std::make_unique<TarnwickApp>(std::move(options));
    // A background start has no window to wait for, so a test must not call window() until one
    // exists.
    if (background)
        return *m_app;
    EXPECT_TRUE(waitUntil([&] { return m_app->mainWindow() && m_app->mainWindow()->isVisible(); }))
        << "the main window did not show";
    return *m_app;
}

// Waits for the popup to come up before dismissing it, since a dismissal that came too early would
// leave it to open over the test's later steps.
void EndToEndTest::dismissSignInAtStart()
{
    ViewManager& views = m_app->launch().viewManager();
    ASSERT_TRUE(waitUntil([&] {
        return views.currentPopup() && views.currentPopup()->route() == AccountPopups::signIn().route();
    }));
    views.dismissPopup();
    ASSERT_TRUE(waitUntil([&] { return !views.currentPopup().has_value(); }));
}

void EndToEndTest::stopApp()
{
    if (!m_app)
        return;
    m_app.reset();
    // Deferred deletions of the windows' children.
    processEvents();
}

TarnwickApp& EndToEndTest::app() const
{
    return *m_app;
}

MainWindow& EndToEndTest::window() const
{
    return *m_app->mainWindow();
}

DependencyContainer& EndToEndTest::container() const
{
    return m_app->container();
}

// The cast is unchecked and holds only while registerPlatform's fake stays registered; a
// registerMore that puts another kind of runner in its place must not be combined with this. The
// same goes for asyncProcessRunner.
platform::FakeProcessRunner& EndToEndTest::processRunner() const
{
    return static_cast<platform::FakeProcessRunner&>(container().resolve<platform::ProcessRunner>());
}

platform::FakeAsyncProcessRunner& EndToEndTest::asyncProcessRunner() const
{
    return static_cast<platform::FakeAsyncProcessRunner&>(
        container().resolve<platform::AsyncProcessRunner>());
}

void EndToEndTest::addTerminalApp(const QString& id, const QString& name, const QString& windowClass)
{
    ASSERT_TRUE(platform::XvfbDesktop::writeTerminalEntry(applicationsFolder(), id, name, windowClass));
}

// Returns the process id only once the program's own Workspace lists that process under the
// expected identifier, and 0 if the terminal did not start or was not listed in time. The program
// must be running.
qint64 EndToEndTest::launchApp(const QString& windowClass, const QString& identifier)
{
    QProcess* terminal = m_desktop->launchTerminal(windowClass);
    if (!terminal)
        return 0;
    const qint64 pid = terminal->processId();
    platform::Workspace& workspace = container().resolve<platform::Workspace>();
    const bool seen = waitUntil([&] {
        const QList<platform::RunningApplication> apps = workspace.runningApplications();
        return std::any_of(apps.cbegin(), apps.cend(), [&](const platform::RunningApplication& app) {
            return app.processId == pid && app.identifier == identifier;
        });
    });
    return seen ? pid : 0;
}

// Saves through the running program's service and stamps the group with its Clock, so a clock
// registered by the test applies here too. Website blocking follows from the list: {
// "games.example" } turns it on, an empty list leaves it off.
AppGroup EndToEndTest::saveGroup(
    const QString& name, const QList<GroupApp>& apps, const QStringList& websites)
{
    AppGroup group;
    group.id = QUuid::createUuid();
    group.name = name;
    group.apps = apps;
    group.websites = websites;
    group.blocksWebsites = !websites.isEmpty();
    group.createdAt = group.updatedAt = container().resolve<Clock>().now();
    container().resolve<AppGroupService>().save(group);
    return group;
}

// A row that never appears reaches click as null, which records the failure there.
void EndToEndTest::openPage(AppPage page)
{
    click(waitFor(QStringLiteral("sidebarRow-") + toString(page)));
}

QString EndToEndTest::applicationsFolder() const
{
    return path(QStringLiteral("data/applications"));
}

QString EndToEndTest::unitFolder() const
{
    return path(QStringLiteral("config/systemd/user"));
}

QString EndToEndTest::dataFolder() const
{
    return path(QStringLiteral("data/") + appIdentifier());
}

// Returns the first visible widget that has the name and passes hasType, looking only in visible
// top-level windows; null if there is none. Hidden widgets with the same name are passed over.
QWidget* EndToEndTest::findVisible(const QString& name, const std::function<bool(QWidget*)>& hasType) const
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible())
            continue;
        QList<QWidget*> candidates = window->findChildren<QWidget*>(name);
        // findChildren leaves out the window itself, so it is added by hand, ahead of its
        // children.
        if (window->objectName() == name)
            candidates.prepend(window);
        for (QWidget* candidate : candidates) {
            if (candidate->isVisible() && hasType(candidate))
                return candidate;
        }
    }
    return nullptr;
}

// A failed ASSERT here returns from this helper only; the calling test runs on with the failure
// recorded.
void EndToEndTest::click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    // Layout that is still pending would move the control under the pointer.
    processEvents();
    // Checked after the pending layout has run, so a widget that has only just been given its size
    // passes.
    ASSERT_TRUE(widget->isVisible() && !widget->size().isEmpty()) << qPrintable(widget->objectName());
    ASSERT_TRUE(widget->isEnabled()) << qPrintable(widget->objectName()) << " is disabled";
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    processEvents();
}

// Ctrl+A selects what the field holds, so the first typed character replaces it. With an empty
// text nothing is typed and the old content stays.
void EndToEndTest::type(QWidget* field, const QString& text)
{
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    processEvents();
}

} // namespace tarnwick::test
