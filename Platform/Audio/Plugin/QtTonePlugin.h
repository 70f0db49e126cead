#pragma once

#include "Platform/Audio/ToneOutputPlugin.h"

#include <QObject>

namespace tarnwick {

// The plugin's entry: outputs through Qt Multimedia.
class QtTonePlugin final : public QObject, public ToneOutputPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnwickToneOutputPlugin_iid)
    Q_INTERFACES(tarnwick::ToneOutputPlugin)

public:
    std::unique_ptr<ToneOutput> makeOutput() override;
};

} // namespace tarnwick
