#include "TarnwickApp/Screens/App/TarnwickApp.h"

#include "BackendClient/NetworkHttpTransport.h"
#include "BackendClient/RemoteImageLoader.h"
#include "Platform/Calendar/CalendarReader.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tray/DesktopTrayHost.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/AuthWindowGateState.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Composition/AppAssembler.h"
#include "TarnwickApp/Composition/AppLaunch.h"
#include "TarnwickApp/Composition/ContentViewModel.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Composition/FeatureFactories.h"
#include "TarnwickApp/Composition/LinuxPlatformAssembly.h"
#include "TarnwickApp/Screens/App/AppCommands.h"
#include "TarnwickApp/Screens/App/AppIds.h"
#include "TarnwickApp/Screens/App/AppRoutes.h"
#include "TarnwickApp/Screens/App/CaretBlinkRest.h"
#include "TarnwickApp/Screens/App/WidgetPanelsAssembly.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingRoutes.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingScreen.h"
#include "TarnwickApp/Screens/Sessions/TrayWindow.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Screens/Shell/ScreenContext.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitTrayRows.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionServiceActiveSession.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickApp/Sessions/SessionsViewModelFactory.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/ClosedWindowNotice.h"
#include "TarnwickApp/Shell/FeatureFlags.h"
#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitsViewModelFactory.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/PictureCaches.h"
#include "TarnwickDesign/PortalColourScheme.h"
#include "TarnwickDesign/TarnwickFonts.h"
#include "TarnwickDesign/ThemeProvider.h"
#include "TarnwickDesign/ThemeProxyStyle.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPixmapCache>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tarnwick {

namespace {

std::optional<ColourScheme> forcedScheme(AppearanceChoice choice)
{
    switch (choice) {
    case AppearanceChoice::light:
        return ColourScheme::light;
    case AppearanceChoice::dark:
        return ColourScheme::dark;
    case AppearanceChoice::system:
        break;
    }
    return std::nullopt;
}

// Shows `window` next to `anchor` (the tray icon's area; empty: near the cursor), below a tray at the
// top of the screen and above one at the bottom, kept inside that screen.
void popUpNear(QWidget& window, const QRect& anchor)
{
    window.adjustSize();
    const QPoint point = anchor.isEmpty() ? QCursor::pos() : anchor.bottomLeft();
    QScreen* screen = QGuiApplication::screenAt(point);
    const QRect area = screen ? screen->availableGeometry() : QRect(point, window.size());
    QPoint topLeft = point;
    if (!anchor.isEmpty() && anchor.center().y() > area.center().y())
        topLeft.setY(anchor.top() - window.height());
    topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - window.width())));
    topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - window.height())));
    window.move(topLeft);
    window.show();
    window.raise();
    window.activateWindow();
}

QIcon appIcon()
{
    return QIcon(QStringLiteral(":/tarnwick/design/images/tarnwick.svg"));
}

// Runs `first` once, as the program's first widget is made: every widget is told of its making from its
// constructor, before it can measure a text.
class FirstWidgetHook final : public QObject
{
public:
    explicit FirstWidgetHook(std::function<void()> first)
        : m_first(std::move(first))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_first && event->type() == QEvent::Create && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            std::exchange(m_first, {})();
        }
        return false;
    }

private:
    std::function<void()> m_first;
};

} // namespace

TarnwickApp::TarnwickApp(Options options, QObject* parent)
    : QObject(parent)
    , m_container(std::make_unique<DependencyContainer>())
{
    // The fonts before any widget: every widget measures text with them. A start in the tray draws no
    // text until it makes its first widget (a window, a panel, the tray's menu), which registers them.
    if (options.background)
        m_textHook = std::make_unique<FirstWidgetHook>([this] { prepareText(); });
    else
        prepareText();
    ThemeProxyStyle::install();
    MotionPreference::instance().readFromDesktop();

    // Registration: how everything is made. Nothing is built yet.
    AppAssembler::assemble(*m_container, options.assembly);
    // The panels as widgets; the lock-on scene flies into the tray item when there is one.
    WidgetFloatingPanelHost::Options panels;
    panels.statusItemFrame = [this]() -> std::optional<QRect> {
        if (!m_tray || !m_tray->isVisible() || m_tray->geometry().isEmpty())
            return std::nullopt;
        return m_tray->geometry();
    };
    // A panel's way back to the program (an emergency exit) shows the window, built when needed.
    registerWidgetPanels(*m_container, std::move(panels), nullptr, [this] { showMainWindow(); });
    if (options.registerPlatform) {
        options.registerPlatform(*m_container);
    } else {
        registerLinuxPlatform(*m_container, options.assembly.programPath);
        // Whether an item can be shown is Qt's to say; the host says when to ask again.
        m_container->registerType<platform::TrayHost>([](DependencyContainer&) {
            return std::make_unique<platform::DesktopTrayHost>(
                [] { return QSystemTrayIcon::isSystemTrayAvailable(); },
                platform::DesktopTrayHost::Options {});
        });
    }

    // Building: the stored appearance and language first, since the models word their texts as they
    // are made; then the whole graph in the launch order (which wires it), then the program's own
    // objects and the tray, before any window exists.
    applyPreferences();
    m_launch = std::make_unique<AppLaunch>(*m_container);
    // The pictures share the program's transport, whose network stack starts with the first request.
    m_images = std::make_unique<RemoteImageLoader>(
        backend::NetworkHttpTransport::program(), RemoteImageLoader::Options {});
    m_gate = std::make_unique<AuthWindowGateState>(m_container->resolve<AuthService>());
    m_activeSession = std::make_unique<SessionServiceActiveSession>(m_container->resolve<SessionService>());
    m_commands = std::make_unique<AppCommands>(m_launch->viewManager());
    m_caretRest = std::make_unique<CaretBlinkRest>(m_container->resolve<TimerFactory>());
    m_closedWindowNotice = std::make_unique<ClosedWindowNotice>(
        m_container->resolve<std::shared_ptr<platform::NotificationCenter>>(),
        m_container->resolve<Settings>());

    wire();

    // Starting: the start-up work runs whether or not a window is shown: a session running in the
    // background must be enforced again at once. The main window's own start waits for this run.
    if (!options.registerPlatform)
        m_launch->startBrowserBridge(options.assembly.programPath);
    m_launch->start();
    if (!options.background)
        showMainWindow();
    // Asking the desktop whether it shows a tray is a round trip over the session bus: taken after the
    // window asked to be mapped. A tray that comes later gets the item then; one that goes takes it.
    QTimer::singleShot(0, this, [this] {
        platform::TrayHost& host = m_container->resolve<platform::TrayHost>();
        connect(&host, &platform::TrayHost::presenceChanged, this, &TarnwickApp::followTray);
        followTray(host.isPresent());
    });
}

TarnwickApp::~TarnwickApp()
{
    // Windows before the models they read, and those before the container.
    m_trayWindow.reset();
    m_tray.reset();
    m_mainWindow.reset();
}

void TarnwickApp::prepareText()
{
    // A missing font is ignored.
    TarnwickFonts::registerFonts();
    // The desktop's font list (some 2 ms) is read on a thread while the services are built, rather than
    // when the first text is measured; Qt's font database takes calls from any thread.
    m_fontList = std::jthread([] { QFontDatabase::families(); });
}

void TarnwickApp::applyPreferences()
{
    const AppPreferences& preferences = m_container->resolve<AppPreferences>();
    m_desktopScheme = std::make_unique<PortalColourScheme>();
    m_themeProvider = std::make_unique<ThemeProvider>(*m_desktopScheme);
    m_themeProvider->setForcedColourScheme(forcedScheme(preferences.appearance()));
    setCurrentLanguage(preferences.language());
}

void TarnwickApp::followTray(bool present)
{
    if (!present) {
        if (m_trayWindow)
            m_trayWindow->close();
        m_tray.reset();
        qCInfo(lcApp) << "The desktop shows no tray; the main window carries the commands";
        return;
    }
    if (m_tray)
        return;
    m_tray = std::make_unique<QSystemTrayIcon>(appIcon());
    m_tray->setObjectName(QString::fromLatin1(AppIds::trayIcon));
    m_tray->setToolTip(QStringLiteral("Tarnwick"));
    // Some trays only offer a context menu; it carries the same commands.
    auto* menu = new QMenu();
    menu->addAction(m_commands->openWindow());
    menu->addAction(m_commands->settings());
    menu->addSeparator();
    menu->addAction(m_commands->quit());
    m_tray->setContextMenu(menu);
    connect(m_tray.get(), &QObject::destroyed, m_tray->contextMenu(), &QObject::deleteLater);
    connect(
        m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                toggleTrayWindow();
        });
    m_tray->show();
}

ScreenRoutes& TarnwickApp::routes()
{
    // A start in the tray shows no page, so the pages and the onboarding are made with the first window
    // (or the tray's window, whose links lead to pages): until then the table holds no route.
    if (!m_routes) {
        const ScreenContext screens { m_launch->contentViewModel().ticks(), m_launch->viewManager(),
            *m_images };
        const FeatureFactories& factories = m_launch->featureFactories();
        m_routes
            = std::make_unique<ScreenRoutes>(appRoutes(m_launch->contentViewModel(), screens, factories));
        m_onboarding = makeOnboardingScreen(*factories.onboarding,
            { m_container->resolve<AuthService>(), m_container->resolve<InstalledApps>(),
                m_container->resolve<Clock>(), screens.viewManager,
                m_container->resolve<FeatureFlags>().accountServiceConfigured,
                &m_container->resolve<TimerFactory>() },
            *m_gate);
        m_launch->viewManager().setPageTable(m_routes->pageTable());
    }
    return *m_routes;
}

void TarnwickApp::wire()
{
    // Both windows follow a change of the preferences at once, whoever writes them.
    AppPreferences& preferences = m_container->resolve<AppPreferences>();
    connect(&preferences, &AppPreferences::appearanceChanged, this,
        [this](AppearanceChoice choice) { m_themeProvider->setForcedColourScheme(forcedScheme(choice)); });
    connect(&preferences, &AppPreferences::languageChanged, this,
        [](AppLanguage language) { setCurrentLanguage(language); });

    connect(m_commands.get(), &AppCommands::windowRequested, this, &TarnwickApp::showMainWindow);
    connect(
        m_commands.get(), &AppCommands::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

TrayWindow* TarnwickApp::trayWindow()
{
    if (m_trayWindow)
        return m_trayWindow.get();
    // Its links open pages, whose screen names navigation reports.
    routes();
    ContentViewModel& content = m_launch->contentViewModel();
    // The tray window reads models of its own, independent of the pages'.
    const FeatureFactories& factories = m_launch->featureFactories();
    m_traySessions = factories.sessions->makeSessionsViewModel(content.ticks());
    m_trayLimits = factories.timeLimits->makeTimeLimitsViewModel();
    m_trayWindow = std::make_unique<TrayWindow>(*m_traySessions);
    // A popup: it closes when the user clicks elsewhere, as a menu would.
    m_trayWindow->setWindowFlags(Qt::Popup);
    m_trayRows = new TimeLimitTrayRows(*m_trayLimits);
    m_trayWindow->setTimeLimitRows(m_trayRows);

    connect(m_trayRows, &TimeLimitTrayRows::openRequested, m_trayWindow.get(), &TrayWindow::openTimeLimits);
    // The window goes as a menu would once one of its commands is chosen: left open, it would stay over
    // the main window and keep the keyboard and the pointer from it.
    connect(m_trayWindow.get(), &TrayWindow::mainWindowRequested, this, [this] {
        m_trayWindow->close();
        showMainWindow();
    });
    connect(m_trayWindow.get(), &TrayWindow::settingsRequested, this, [this] {
        m_trayWindow->close();
        m_commands->settings()->trigger();
    });
    connect(
        m_trayWindow.get(), &TrayWindow::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return m_trayWindow.get();
}

void TarnwickApp::toggleTrayWindow()
{
    if (m_trayWindow && m_trayWindow->isVisible()) {
        m_trayWindow->close();
        return;
    }
    popUpNear(*trayWindow(), m_tray ? m_tray->geometry() : QRect());
}

void TarnwickApp::showMainWindow()
{
    if (!m_mainWindow) {
        const ScreenRoutes& screens = routes();
        ContentViewModel& content = m_launch->contentViewModel();
        ContentView::Collaborators collaborators { m_launch->viewManager(), content.accountViewModel(),
            *m_images, m_onboarding->gate(), *m_activeSession, content.ticks(),
            m_container->resolve<TimerFactory>(), [launch = m_launch.get()] { return launch->start(); },
            screens.pageViews(), screens.pageTable(), screens.popupViews(),
            [onboarding = m_onboarding.get()](QWidget* parent) { return onboarding->makeView(parent); },
            &m_container->resolve<PersistenceService>(), m_launch->browserBridgeState() };
        m_mainWindow = std::make_unique<MainWindow>(std::move(collaborators));
        m_mainWindow->installEventFilter(this);
        m_mainWindow->keepPlacementIn(m_container->resolve<Settings>());
        m_mainWindow->reportFirstPaintTo(qEnvironmentVariable("TARNWICK_FIRST_PAINT_FILE"));
        // The icon (an SVG drawn at each size) and the menu bar (Qt asks the session bus for a global
        // menu) come from the event loop, after the window asked to be mapped and before its first frame.
        QTimer::singleShot(0, m_mainWindow.get(), [this] {
            m_mainWindow->setWindowIcon(appIcon());
            // The menus of the main window carry the commands (and, without a tray, are the only place).
            QMenu* appMenu = m_mainWindow->menuBar()->addMenu(QStringLiteral("&Tarnwick"));
            appMenu->addAction(m_commands->settings());
            appMenu->addSeparator();
            appMenu->addAction(m_commands->quit());
        });
    }
    if (!m_mainWindow->isVisible()) {
        // A window being mapped comes up on top with the focus the window manager gives new windows.
        // Asking for activation now would be held back until the map is seen and then sent late, undoing
        // whatever the user did to the window in between (a minimise, another window chosen).
        m_mainWindow->show();
        return;
    }
    if (m_mainWindow->isMinimized())
        m_mainWindow->showNormal();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

bool TarnwickApp::eventFilter(QObject* watched, QEvent* event)
{
    // Decided from the event loop: a close may still be refused, and the window is still in its handler.
    if (m_mainWindow && watched == m_mainWindow.get() && event->type() == QEvent::Close)
        QTimer::singleShot(0, this, &TarnwickApp::releaseClosedMainWindow);
    return QObject::eventFilter(watched, event);
}

void TarnwickApp::releaseClosedMainWindow()
{
    if (!m_mainWindow || m_mainWindow->isVisible())
        return;
    m_closedWindowNotice->windowClosed(m_tray && m_tray->isVisible());
    m_mainWindow.reset();
    // Pictures the window's widgets had drawn and kept; they are drawn again with the window.
    QPixmapCache::clear();
    // Qt's font engines, with their shaping tables and glyph caches, stay below a few megabytes without
    // ever ageing out: the cache goes whole, and fonts still in use make their engines again on next use.
    QFont::cleanup();
    dropPictureCaches();
    m_images->dropKeptPictures();
    // Only the window's pages show calendars: the calendar reader's helper ends, and starts again with them.
    m_container->resolve<platform::CalendarReader>().letGo();
#ifdef __GLIBC__
    // The widgets' heap goes back to free lists that the allocator keeps; the program may sit in the tray
    // for days.
    malloc_trim(0);
#endif
}

void TarnwickApp::handleUrl(const QUrl& url)
{
    m_launch->handleUrl(url);
    showMainWindow();
}

} // namespace tarnwick
