#pragma once

#include <QHash>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>
#include <optional>

namespace tarnwick::platform {

// Our own headless wlroots compositor (Platform/tools/test-compositor) for tests that need windows to
// really be minimised, which sway 1.7 does not do. Like SwayDesktop, under root it runs as an
// unprivileged user with a runtime folder of its own. It reports what it does to its windows (mapped,
// rendered, minimised, restored, focused, closed) with its own times; those reports are read here as
// they arrive, while the caller's event loop runs.
class WlrTestCompositor
{
public:
    enum class Availability
    {
        ready,
        unavailable,
        failed
    };

    // One report line: `kind key=value ... app_id=<rest of the line>`.
    struct Event
    {
        QString kind;
        QHash<QString, QString> values;

        QString appId() const { return values.value(QStringLiteral("app_id")); }
        quint64 window() const { return values.value(QStringLiteral("id")).toULongLong(); }
        qint64 number(const QString& key) const { return values.value(key).toLongLong(); }
    };

    // The output refreshes at 60 Hz: one frame lasts this long.
    static constexpr qint64 frameMicroseconds = 16667;

    WlrTestCompositor();
    // Stops the programs started here, then the compositor, and removes the runtime folder.
    ~WlrTestCompositor();
    WlrTestCompositor(const WlrTestCompositor&) = delete;
    WlrTestCompositor& operator=(const WlrTestCompositor&) = delete;

    // `unavailable`: the compositor was not built (no wlroots 0.15 here; skip); `failed`: it should
    // have come up.
    Availability start();
    const QString& message() const { return m_message; }

    // The compositor's socket as an absolute path, usable as WAYLAND_DISPLAY from any runtime folder.
    const QString& socketPath() const { return m_socket; }

    // Starts a program as a Wayland client of this compositor; nullptr when it could not start.
    QProcess* launch(const QString& program, const QStringList& arguments);
    // The Qt test window with this app id (as SwayDesktop::launchWindow).
    QProcess* launchWindow(const QString& appId, const QString& title = QStringLiteral("Test window"));
    // The smallest native client; with `minimiseSelf` it asks to be minimised as it first shows.
    QProcess* launchClient(const QString& appId, bool minimiseSelf = false);

    // Every report so far, oldest first, and the last one of a kind for an app id.
    const QList<Event>& events() const { return m_events; }
    std::optional<Event> last(const QString& kind, const QString& appId) const;
    int count(const QString& kind, const QString& appId) const;

private:
    void readReports();

    QString m_message;
    QString m_runtimeDir;
    QString m_socket;
    QByteArray m_partialLine;
    QList<Event> m_events;
    QProcessEnvironment m_environment;
    QProcess m_compositor;
    std::list<std::unique_ptr<QProcess>> m_clients;
};

} // namespace tarnwick::platform
