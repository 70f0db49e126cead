/*
 * Holds one program-wide flag for reduced motion and announces its changes. `readFromDesktop`
 * takes the flag from the environment or, failing that, from an asynchronous D-Bus call whose
 * reply arrives later through the event loop. Both ways end in `setReducedMotion`, so listeners
 * hear of a change whatever its source.
 */
#include "TarnwickDesign/Components/MotionPreference.h"

#include "TarnwickDesign/DesignLog.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>

namespace tarnwick {
namespace {

// Bounds the wait for the reply; a call that runs out of time comes back as an error message.
constexpr int kTimeoutMs = 3000;

QVariant unwrap(QVariant value)
{
    // Each pass takes off one wrapping: a boolean inside two variants needs two passes, and the
    // third finds nothing to unwrap and stops. The bound keeps deeper nesting from going on.
    for (int depth = 0; depth < 4; ++depth) {
        if (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>())
            value = qvariant_cast<QDBusVariant>(value).variant();
        else if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
            const auto argument = qvariant_cast<QDBusArgument>(value);
            if (argument.currentType() != QDBusArgument::VariantType)
                break;
            QDBusVariant inner;
            argument >> inner;
            value = inner.variant();
        } else
            break;
    }
    return value;
}

} // namespace

MotionPreference& MotionPreference::instance()
{
    static MotionPreference preference;
    return preference;
}

void MotionPreference::setReducedMotion(bool reduced)
{
    if (m_reduced == reduced)
        return;
    // Stored before the signal, so a slot that asks `reducedMotion()` already gets the new value.
    m_reduced = reduced;
    Q_EMIT reducedMotionChanged(reduced);
}

std::optional<bool> MotionPreference::fromEnvironment()
{
    const QByteArray raw = qgetenv("TARNWICK_REDUCED_MOTION").trimmed().toLower();
    if (raw == "1" || raw == "true")
        return true;
    if (raw == "0" || raw == "false")
        return false;
    return std::nullopt;
}

std::optional<bool> MotionPreference::reducedFromPortalValue(const QVariant& value)
{
    const QVariant plain = unwrap(value);
    // The type is compared strictly because `toBool` would also convert numbers and strings,
    // turning an unexpected 0 into an answer.
    if (plain.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return !plain.toBool();
}

void MotionPreference::readFromDesktop(QDBusConnection bus)
{
    if (const auto forced = fromEnvironment()) {
        setReducedMotion(*forced);
        return;
    }
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"), QStringLiteral("org.freedesktop.portal.Settings"),
        QStringLiteral("Read"));
    call << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("enable-animations");
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        // Deleted later, not here, because the watcher is still emitting the signal that runs this
        // code.
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) {
            qCDebug(lcDesign) << "desktop motion preference unavailable:" << reply.errorName();
            return;
        }
        if (const auto reduced = reducedFromPortalValue(reply.arguments().constFirst()))
            setReducedMotion(*reduced);
    });
}

int motionDurationMs(double seconds)
{
    // The added half rounds, since the cast cuts: 0.45 s gives 450.5, hence 450 ms.
    return MotionPreference::instance().reducedMotion() ? 0 : int(seconds * 1000.0 + 0.5);
}

} // namespace tarnwick
