#pragma once

#include "TarnwickCore/Settings.h"

#include <QStringList>

namespace tarnwick::BlockingSettings {

// The windows the running session minimised, so that its end restores them even after a restart: the
// session's id (UUID text) followed by the window ids in decimal. No key while nothing is hidden.
inline const SettingKey<QStringList> hiddenWindows { "blocking.hiddenWindows", QStringList() };

} // namespace tarnwick::BlockingSettings
