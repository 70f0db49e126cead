#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace tarnwick::platform {

// Loads the program's KWin script into the running KWin over D-Bus (org.kde.KWin /Scripting) and
// unloads it again, so the script lives exactly as long as the program. Main thread only.
class KWinScriptLoader final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto pluginName = "tarnwick-desktop-bridge";

    struct Options
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The script's main file, which KWin reads itself.
        QString scriptPath;
        int callTimeoutMs = 5000;
    };

    explicit KWinScriptLoader(Options options, QObject* parent = nullptr);
    // Unloads the script when load() loaded it; nothing is awaited.
    ~KWinScriptLoader() override;

    // A copy left by an earlier run that ended without unloading is replaced. False when KWin does not
    // answer or refuses the script.
    QCoro::Task<bool> load();
    // Unloads the script (without waiting for KWin's answer); nothing when none was loaded.
    void unload();

    bool isLoaded() const { return m_loaded; }

private:
    Options m_options;
    bool m_loaded = false;
};

} // namespace tarnwick::platform
