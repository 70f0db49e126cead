#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QTimer;

namespace tarnwick::platform {

// The program's end of the window bridge (app.tarnwick.DesktopBridge1, described in
// app.tarnwick.DesktopBridge1.xml): the compositor's side reports windows by calling it and takes the
// program's requests by long polling. Only the current owner of the compositor's well-known name is
// heard; every other caller is refused with a D-Bus error. The owner is asked of the bus without
// blocking, and calls are handled in the order they came. Main thread only.
class DesktopBridge final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto serviceName = "app.tarnwick.DesktopBridge";
    static constexpr auto objectPath = "/app/tarnwick/DesktopBridge";
    static constexpr auto interfaceName = "app.tarnwick.DesktopBridge1";
    static constexpr auto accessDeniedError = "app.tarnwick.DesktopBridge1.Error.AccessDenied";
    static constexpr auto kwinName = "org.kde.KWin";
    static constexpr auto gnomeShellName = "org.gnome.Shell";

    enum class Request
    {
        Minimise,
        Unminimise,
        Close,
        Activate,
    };

    struct Options
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The only bus name whose owner may call (kwinName or gnomeShellName).
        QString compositorName;
        // How long a NextRequests call is held when nothing is asked.
        int pollHoldMs = 20000;
    };

    explicit DesktopBridge(Options options, QObject* parent = nullptr);
    ~DesktopBridge() override;

    // False when the object could not be registered on the bus (the path is taken).
    bool isRegistered() const { return m_registered; }
    const QString& compositorName() const { return m_options.compositorName; }

    // Queued for the compositor's side; handed out at once when it is waiting.
    void request(Request request, const QString& window);

    static QString toString(Request request);
    // The interface description, as the bus's introspection gives it.
    static QString interfaceXml();

Q_SIGNALS:
    void resetReported();
    void windowAdded(const QString& window, const QString& appId, const QString& title, bool minimised);
    void titleChanged(const QString& window, const QString& title);
    void minimisedChanged(const QString& window, bool minimised);
    // Empty: no window has the focus.
    void activeWindowChanged(const QString& window);
    void windowRemoved(const QString& window);
    // A call was refused because its sender does not own the compositor's name.
    void callerRefused(const QString& sender);

private:
    class Object;
    void receive(const QDBusMessage& message);
    void drain();
    void settle(const QDBusMessage& message, const QString& owner);
    void handle(const QDBusMessage& message);
    void answerPoll();

    Options m_options;
    std::unique_ptr<Object> m_object;
    bool m_registered = false;
    QString m_owner; // as last known; empty when unknown
    QList<QDBusMessage> m_incoming;
    bool m_asking = false;
    QStringList m_requests;
    QList<QDBusMessage> m_poll; // zero or one held NextRequests call
    QTimer* m_pollTimer = nullptr;
};

} // namespace tarnwick::platform
