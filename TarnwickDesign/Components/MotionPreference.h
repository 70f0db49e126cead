#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariant>
#include <optional>

namespace tarnwick {

// Whether the components animate. Read once from the desktop at start (the environment variable
// TARNWICK_REDUCED_MOTION=1 or =0 overrides it); components ask it before every animation and follow a
// change at once.
class MotionPreference final : public QObject
{
    Q_OBJECT
public:
    static MotionPreference& instance();

    bool reducedMotion() const { return m_reduced; }
    void setReducedMotion(bool reduced);

    // Reads the desktop's preference once, without waiting: the environment override when set, else
    // GNOME's "enable-animations" through the desktop portal's settings. No answer leaves animations on.
    void readFromDesktop(QDBusConnection bus = QDBusConnection::sessionBus());

    // TARNWICK_REDUCED_MOTION: "1"/"true" asks for reduced motion, "0"/"false" for full motion.
    static std::optional<bool> fromEnvironment();
    // The portal's value of ("org.gnome.desktop.interface", "enable-animations"), possibly wrapped in
    // D-Bus variants: reduced motion is its negation; anything not a boolean gives nothing.
    static std::optional<bool> reducedFromPortalValue(const QVariant& value);

Q_SIGNALS:
    void reducedMotionChanged(bool reduced);

private:
    MotionPreference() = default;
    bool m_reduced = false;
};

// Animation length in milliseconds: `seconds`, or 0 when motion is reduced.
int motionDurationMs(double seconds);

} // namespace tarnwick
