#pragma once

#include "TarnwickDesign/DesktopColourScheme.h"

#include <QDBusConnection>
#include <QDBusVariant>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace tarnwick {

// Reads ("org.freedesktop.appearance", "color-scheme") from the desktop portal's Settings interface on
// the session bus and follows its SettingChanged signal. Asks with ReadOne and falls back to the older
// Read. Where no portal answers, the scheme stays unknown.
class PortalColourScheme final : public DesktopColourScheme
{
    Q_OBJECT
public:
    explicit PortalColourScheme(
        QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    std::optional<ColourScheme> colourScheme() const override { return m_scheme; }

    static const QString& serviceName();
    static const QString& objectPath();
    static const QString& interfaceName();

private Q_SLOTS:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void ask(const QString& method);
    void onAnswer(QDBusPendingCallWatcher* watcher, const QString& method);
    void update(std::optional<ColourScheme> scheme);

    QDBusConnection m_bus;
    std::optional<ColourScheme> m_scheme;
    bool m_signalled = false; // a signal that arrives before the first answer wins over it
};

} // namespace tarnwick
