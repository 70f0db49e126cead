/*
 * Builds the windows for the floating panels and answers what the desktop offers them: the screen
 * under the pointer, the tray item's place, the wish for less motion and support for translucency.
 * The knock, heads-up and time-up factories each wrap a view over the caller's model in a window
 * and name it. The knock view calls back into this host, so the host has to outlive that view.
 */
#include "Tarnwick_Mac/Screens/Panels/WidgetFloatingPanelHost.h"

#include "Platform/Display/DisplayCompositing.h"
#include "Tarnwick_Mac/Presenters/TimeLimitPanel.h"
#include "Tarnwick_Mac/Screens/Panels/KnockView.h"
#include "Tarnwick_Mac/Screens/Panels/OverlayPanelWindow.h"
#include "Tarnwick_Mac/Screens/Panels/PanelsIds.h"
#include "Tarnwick_Mac/Screens/Panels/TimeLimitHeadsUpView.h"
#include "Tarnwick_Mac/Screens/Panels/TimeLimitTimeUpView.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace tarnwick {

WidgetFloatingPanelHost::WidgetFloatingPanelHost(
    const Clock& clock, std::function<std::optional<QRect>()> statusItemFrame)
    : m_clock(clock)
    , m_statusItemFrame(std::move(statusItemFrame))
{ }

std::unique_ptr<FloatingWindow> WidgetFloatingPanelHost::makeKnockWindow(KnockModel& model)
{
    // The view calls the lambda when it updates its ticker and on each paint, so a changed desktop
    // setting is noticed without making a new window.
    auto* view = new KnockView(model, m_clock, [this] { return reducesMotion(); });
    auto window = std::make_unique<PanelWindow>(view, QSize(820, 430), true);
    window->setObjectName(QLatin1String(PanelsIds::knockPanel));
    return window;
}

std::unique_ptr<OverlayWindow> WidgetFloatingPanelHost::makeOverlayWindow()
{
    return std::make_unique<OverlayPanelWindow>(m_clock);
}

std::unique_ptr<FloatingWindow> WidgetFloatingPanelHost::makeHeadsUpWindow(TimeLimitHeadsUpModel& model)
{
    auto window
        = std::make_unique<PanelWindow>(new TimeLimitHeadsUpView(model), TimeLimitPanel::headsUpSize, true);
    window->setObjectName(QLatin1String(PanelsIds::headsUpPanel));
    return window;
}

std::unique_ptr<FloatingWindow> WidgetFloatingPanelHost::makeTimeUpWindow(TimeLimitTimeUpModel& model)
{
    auto window
        = std::make_unique<PanelWindow>(new TimeLimitTimeUpView(model), TimeLimitPanel::timeUpSize, false);
    window->setObjectName(QLatin1String(PanelsIds::timeUpPanel));
    return window;
}

std::optional<PanelScreen> WidgetFloatingPanelHost::screenUnderPointer() const
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    // screenAt() gives null when the pointer lies on no screen, such as a gap between displays.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return PanelScreen { screen->geometry(), screen->availableGeometry() };
}

std::optional<QRect> WidgetFloatingPanelHost::statusItemFrame() const
{
    // Calling an empty std::function throws, and the constructor's default argument leaves it
    // empty.
    return m_statusItemFrame ? m_statusItemFrame() : std::nullopt;
}

bool WidgetFloatingPanelHost::animationsDisabledIn(const QString& settingsPath)
{
    QFile file(settingsPath);
    // A missing or unreadable file counts as animations being on.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.startsWith("gtk-enable-animations"))
            continue;
        // The first matching line decides: "gtk-enable-animations = False" becomes "false" and
        // returns true. Without an equals sign indexOf() gives -1, the whole line is kept and the
        // result is false.
        const QByteArray value = line.mid(line.indexOf('=') + 1).trimmed().toLower();
        return value == "false" || value == "0";
    }
    return false;
}

bool WidgetFloatingPanelHost::reducesMotion() const
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // One file turning animations off is enough, whatever the other says.
    return animationsDisabledIn(config + QStringLiteral("/gtk-4.0/settings.ini"))
        || animationsDisabledIn(config + QStringLiteral("/gtk-3.0/settings.ini"));
}

bool WidgetFloatingPanelHost::supportsTranslucency() const
{
    return platform::hasCompositingManager();
}

} // namespace tarnwick
