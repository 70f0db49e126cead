/*
 * Builds the floating windows, each a view inside a PanelWindow with a name to find it by, and
 * answers questions about the screen, the status item and reduced motion. Each view is created
 * without a parent; the panel's layout adopts it, so the returned window owns it. Compositing is
 * checked when a window is made, so a later change affects new windows and not existing ones.
 * Models and the clock are passed by reference and must outlive the windows.
 */
#include "TarnwickApp/Screens/Panels/WidgetFloatingPanelHost.h"

#include "Platform/Display/DisplayCompositing.h"
#include "TarnwickApp/Presenters/TimeLimitPanel.h"
#include "TarnwickApp/Screens/Panels/KnockView.h"
#include "TarnwickApp/Screens/Panels/OverlayPanelWindow.h"
#include "TarnwickApp/Screens/Panels/PanelsIds.h"
#include "TarnwickApp/Screens/Panels/TimeLimitHeadsUpView.h"
#include "TarnwickApp/Screens/Panels/TimeLimitTimeUpView.h"
#include "TarnwickDesign/Components/MotionPreference.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace tarnwick {

namespace {

// The object name finds the window among the program's widgets; the title, the same text, finds it on
// the X server.
template <typename Window> std::unique_ptr<Window> named(std::unique_ptr<Window> window, const char* name)
{
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(QLatin1String(name));
    return window;
}

} // namespace

// Reads the GTK settings once, here, so edits to those files go unnoticed until another host is
// made. Either file is enough to turn animations off.
WidgetFloatingPanelHost::WidgetFloatingPanelHost(const Clock& clock, Options options)
    : m_clock(clock)
    , m_options(std::move(options))
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    m_gtkAnimationsOff = animationsDisabledIn(config + QStringLiteral("/gtk-4.0/settings.ini"))
        || animationsDisabledIn(config + QStringLiteral("/gtk-3.0/settings.ini"));
}

std::unique_ptr<FloatingWindow> WidgetFloatingPanelHost::makeKnockWindow(KnockModel& model)
{
    // The callback captures this host, which therefore has to outlive the window.
    auto* view = new KnockView(model, m_clock, [this] { return reducesMotion(); });
    auto window = std::make_unique<PanelWindow>(view, QSize(820, 430), true);
    if (!supportsTranslucency()) {
        window->cutTo(&KnockView::cardShape);
        // Must come before the window first shows, so it is done here and not left to the caller.
        window->makeOpaque();
    }
    return named(std::move(window), PanelsIds::knockPanel);
}

std::unique_ptr<OverlayWindow> WidgetFloatingPanelHost::makeOverlayWindow()
{
    return named(std::make_unique<OverlayPanelWindow>(m_clock), PanelsIds::sessionOverlay);
}

std::unique_ptr<FloatingWindow> WidgetFloatingPanelHost::makeHeadsUpWindow(TimeLimitHeadsUpModel& model)
{
    return named(
        std::make_unique<PanelWindow>(new TimeLimitHeadsUpView(model), TimeLimitPanel::headsUpSize, true),
        PanelsIds::headsUpPanel);
}

// Accepts input, unlike the other panels, because its buttons have to be clickable.
std::unique_ptr<FloatingWindow> WidgetFloatingPanelHost::makeTimeUpWindow(TimeLimitTimeUpModel& model)
{
    auto window
        = std::make_unique<PanelWindow>(new TimeLimitTimeUpView(model), TimeLimitPanel::timeUpSize, false);
    if (!supportsTranslucency())
        window->cutTo(&TimeLimitTimeUpView::cardShape);
    return named(std::move(window), PanelsIds::timeUpPanel);
}

// The screen option, when set, replaces the pointer lookup. If either finds no screen, the primary
// one stands in, and the result is empty when there is none at all.
std::optional<PanelScreen> WidgetFloatingPanelHost::screenUnderPointer() const
{
    QScreen* screen = m_options.screen ? m_options.screen() : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return PanelScreen { screen->geometry(), screen->availableGeometry() };
}

std::optional<QRect> WidgetFloatingPanelHost::statusItemFrame() const
{
    return m_options.statusItemFrame ? m_options.statusItemFrame() : std::nullopt;
}

// The first line that starts with the key decides, whatever section it is in. A file that cannot
// be opened or lacks the key counts as animations left on.
bool WidgetFloatingPanelHost::animationsDisabledIn(const QString& settingsPath)
{
    QFile file(settingsPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.startsWith("gtk-enable-animations"))
            continue;
        // Spaces and case do not matter: "gtk-enable-animations = False" gives "false". Without an
        // equals sign indexOf() returns -1, so the whole line is compared and matches neither
        // value.
        const QByteArray value = line.mid(line.indexOf('=') + 1).trimmed().toLower();
        return value == "false" || value == "0";
    }
    return false;
}

// A value forced by the environment wins in both directions: a forced false keeps motion on even
// when the GTK files turn it off.
bool WidgetFloatingPanelHost::reducesMotion() const
{
    // One answer with the rest of the program (the environment's override, the desktop portal), plus
    // the GTK settings files that desktops without the portal setting keep it in.
    if (const std::optional<bool> forced = MotionPreference::fromEnvironment())
        return *forced;
    return MotionPreference::instance().reducedMotion() || m_gtkAnimationsOff;
}

bool WidgetFloatingPanelHost::supportsTranslucency() const
{
    return platform::hasCompositingManager();
}

} // namespace tarnwick
