/*
 * Passes each sound on to a player made by a plugin, which the first play() loads; the outcome of
 * that one attempt holds for the object's lifetime.
 */
#include "Platform/EventSounds/PluginEventSounds.h"

#include "Platform/EventSounds/EventSoundsPlugin.h"
#include "Platform/PlatformLog.h"
#include "TarnwickCore/ProgramPlugin.h"

namespace tarnwick::platform {

QStringList PluginEventSounds::defaultPluginPaths()
{
    return programPluginPaths(QString::fromLatin1(pluginFileName));
}

PluginEventSounds::PluginEventSounds(QStringList pluginPaths)
    : m_pluginPaths(std::move(pluginPaths))
{ }

PluginEventSounds::~PluginEventSounds() = default;

void PluginEventSounds::play(const QString& name)
{
    if (!m_tried) {
        // Set before loading, so a failed attempt is not repeated with every sound.
        m_tried = true;
        QString failure;
        auto* plugin = loadProgramPluginAs<EventSoundsPlugin>(m_pluginPaths, "event sounds", &failure);
        if (plugin)
            m_sounds = plugin->makeSounds();
        // Tests the player rather than the plugin, so a plugin that makes none is reported too.
        if (!m_sounds)
            qCWarning(lcPlatform).noquote() << "Event sounds cannot be played; they stay silent:" << failure;
    }
    if (m_sounds)
        m_sounds->play(name);
}

} // namespace tarnwick::platform
