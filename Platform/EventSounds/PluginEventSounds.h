#pragma once

#include "Platform/EventSounds/EventSounds.h"

#include <QStringList>
#include <memory>

namespace tarnwick::platform {

// The desktop's sound theme through its plugin, loaded the first time a sound is played: a run that
// plays none never maps the sound theme's libraries. Without the plugin (missing, or it does not load)
// every sound is silent, and the reason is logged once.
class PluginEventSounds final : public EventSounds
{
public:
    static constexpr auto pluginFileName = "libtarnwick-event-sounds.so";
    // Where the plugin is looked for (see programPluginPaths()).
    static QStringList defaultPluginPaths();

    explicit PluginEventSounds(QStringList pluginPaths = defaultPluginPaths());
    ~PluginEventSounds() override;
    PluginEventSounds(const PluginEventSounds&) = delete;
    PluginEventSounds& operator=(const PluginEventSounds&) = delete;

    void play(const QString& name) override;

    // Whether the plugin's player is in use yet.
    bool isLoaded() const { return m_sounds != nullptr; }

private:
    QStringList m_pluginPaths;
    bool m_tried = false;
    std::unique_ptr<EventSounds> m_sounds;
};

} // namespace tarnwick::platform
