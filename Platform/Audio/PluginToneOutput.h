#pragma once

#include "Platform/Audio/ToneOutput.h"

#include <QStringList>
#include <memory>

namespace tarnwick {

// The desktop's sound output through its plugin, loaded the first time the output is started: a run
// that never plays a tone never maps the sound libraries. Without the plugin (missing, or it does not
// load) the output never starts, so nothing is heard, and the reason is logged once.
class PluginToneOutput final : public ToneOutput
{
    Q_OBJECT

public:
    static constexpr auto pluginFileName = "libtarnwick-tones.so";
    // Where the plugin is looked for (see programPluginPaths()).
    static QStringList defaultPluginPaths();

    explicit PluginToneOutput(QStringList pluginPaths = defaultPluginPaths(), QObject* parent = nullptr);
    ~PluginToneOutput() override;

    bool start(int sampleRate, int voices) override;
    void stop() override;
    bool isRunning() const override;
    void play(int voice, QList<float> samples) override;

    // Whether the plugin's output is in use yet.
    bool isLoaded() const { return m_output != nullptr; }

private:
    // The plugin's output, loaded on the first start; nullptr when it cannot be.
    ToneOutput* output();

    QStringList m_pluginPaths;
    bool m_tried = false;
    std::unique_ptr<ToneOutput> m_output;
};

} // namespace tarnwick
