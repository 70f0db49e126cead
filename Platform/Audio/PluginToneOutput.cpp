/*
 * Passes tone calls on to an output made by a plugin. Only a start loads the plugin; the other
 * calls use an output that is already there and otherwise do nothing, so samples played before the
 * first start are dropped.
 */
#include "Platform/Audio/PluginToneOutput.h"

#include "Platform/Audio/ToneOutputPlugin.h"
#include "Platform/PlatformLog.h"
#include "TarnwickCore/ProgramPlugin.h"

namespace tarnwick {

QStringList PluginToneOutput::defaultPluginPaths()
{
    return programPluginPaths(QString::fromLatin1(pluginFileName));
}

PluginToneOutput::PluginToneOutput(QStringList pluginPaths, QObject* parent)
    : ToneOutput(parent)
    , m_pluginPaths(std::move(pluginPaths))
{ }

PluginToneOutput::~PluginToneOutput() = default;

ToneOutput* PluginToneOutput::output()
{
    if (m_tried)
        return m_output.get();
    // Set before the result is known, so a failed load is neither repeated nor logged again.
    m_tried = true;
    QString failure;
    auto* plugin = loadProgramPluginAs<ToneOutputPlugin>(m_pluginPaths, "sound output", &failure);
    if (plugin)
        m_output = plugin->makeOutput();
    // Covers both a plugin that did not load and one that made no output.
    if (!m_output) {
        qCWarning(platform::lcPlatform).noquote() << "Tones cannot be played; they stay silent:" << failure;
        return nullptr;
    }
    connect(m_output.get(), &ToneOutput::configurationChanged, this, &ToneOutput::configurationChanged);
    return m_output.get();
}

bool PluginToneOutput::start(int sampleRate, int voices)
{
    ToneOutput* loaded = output();
    return loaded && loaded->start(sampleRate, voices);
}

void PluginToneOutput::stop()
{
    if (m_output)
        m_output->stop();
}

bool PluginToneOutput::isRunning() const
{
    return m_output && m_output->isRunning();
}

void PluginToneOutput::play(int voice, QList<float> samples)
{
    if (m_output)
        m_output->play(voice, std::move(samples));
}

} // namespace tarnwick
