#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Composition/AppAssemblyOptions.h"
#include "TarnwickApp/Shell/AppPage.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarnwick {

class DependencyContainer;
class MainWindow;
class TarnwickApp;

namespace platform {
class FakeAsyncProcessRunner;
class FakeProcessRunner;
class XvfbDesktop;
} // namespace platform

namespace test {

// The real program in this test's process, on the private desktop the program's main started: the
// real composition root, services, stores, windows and X11 workspace, over folders of the test's own.
// Only what would leave the machine or reach the user's own services stands in for the real thing:
// the backend is a loopback address (nothing listens unless the test puts a stand-in there), systemctl
// and notifications are fakes, unit files go to a temporary folder, and the applications are the
// desktop entries the test writes. Tests drive the windows as a user would: find a control by its
// object name, click it, type into it.
class EndToEndTest : public TempDirTest
{
public:
    // Set by the program's main when no desktop could be started; holds the reason.
    static constexpr const char* noDesktopVariable = "TARNWICK_END_TO_END_NO_DESKTOP";

protected:
    EndToEndTest();
    ~EndToEndTest() override;
    void SetUp() override;
    void TearDown() override;

    // Starts the program (or starts it again over the same folders after stopApp) and waits for its
    // main window to show.
    TarnwickApp& startApp();
    // A signed-out start with accounts asks to sign in first; this closes that popup as "Not now" would.
    void dismissSignInAtStart();
    // Quits the program as the user's Quit would, leaving its folders for the next start.
    void stopApp();

    TarnwickApp& app() const;
    MainWindow& window() const;
    DependencyContainer& container() const;
    platform::XvfbDesktop& desktop() const { return *m_desktop; }
    // The platform's stand-ins of the running program.
    platform::FakeProcessRunner& processRunner() const;
    platform::FakeAsyncProcessRunner& asyncProcessRunner() const;

    // The backend the program talks to; set before startApp. Default: a loopback port nobody listens on.
    QUrl backendUrl = QUrl(QStringLiteral("http://127.0.0.1:9"));
    QString backendKey = QStringLiteral("public-test-key");
    // No backend configuration at all: the program runs local only.
    bool localOnly = false;
    // The desktop's own calendar store (on the session bus the test points the program at) in place of
    // a calendar in memory.
    bool realCalendars = false;
    // Registrations a test adds over the platform's, each start (a clock of its own, for one).
    std::function<void(DependencyContainer&)> registerMore;
    // Start as a new user would, with the first-run onboarding; otherwise it counts as done.
    bool firstRun = false;
    // Start in the tray, as the keeper does: startApp then waits for no window.
    bool background = false;
    // Where the signed-in session is kept; empty: in memory, lost when the program stops.
    std::function<std::unique_ptr<backend::SessionStore>()> makeSessionStore;

    // A desktop entry `<id>.desktop` for an xterm with that window class, in the folder the program
    // reads its applications from. Written before startApp, it is offered in the app pickers.
    void addTerminalApp(const QString& id, const QString& name, const QString& windowClass);
    QString applicationsFolder() const;
    // Starts an xterm of that window class on the desktop and answers its process once the program's
    // workspace lists it under the desktop entry `identifier`; 0 when it did not start or was not seen.
    qint64 launchApp(const QString& windowClass, const QString& identifier);
    // Where the program writes its systemd user units.
    QString unitFolder() const;
    QString dataFolder() const;

    // The visible widget of that type and object name in any of the program's windows, else nullptr.
    template <typename T = QWidget> T* find(const QString& name) const
    {
        return qobject_cast<T*>(findVisible(name, [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; }));
    }
    // As find, waiting for it to appear; fails the test (and answers nullptr) when it does not.
    template <typename T = QWidget> T* waitFor(const QString& name)
    {
        T* widget = nullptr;
        waitUntil([&] { return (widget = find<T>(name)) != nullptr; });
        EXPECT_NE(widget, nullptr) << "no visible " << qPrintable(name);
        return widget;
    }
    // Setup that is not what a test is about: a group stored through the service, as its editor would.
    AppGroup saveGroup(const QString& name, const QList<GroupApp>& apps, const QStringList& websites = {});
    // The sidebar's row of that page, clicked.
    void openPage(AppPage page);

    // Clicks the middle of a visible control with the mouse, as a user would.
    void click(QWidget* widget);
    // Focuses a text field, selects what it holds and types `text` over it.
    void type(QWidget* field, const QString& text);

private:
    QWidget* findVisible(const QString& name, const std::function<bool(QWidget*)>& hasType) const;
    AppAssemblyOptions assemblyOptions() const;
    void registerPlatform(DependencyContainer& container) const;

    std::unique_ptr<platform::XvfbDesktop> m_desktop;
    std::unique_ptr<TarnwickApp> m_app;
    // The environment the test changes, restored afterwards.
    std::vector<std::pair<const char*, QByteArray>> m_savedVariables;
};

} // namespace test
} // namespace tarnwick
