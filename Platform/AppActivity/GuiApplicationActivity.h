#pragma once

#include "Platform/AppActivity/ApplicationActivity.h"

namespace tarnwick::platform {

// Follows the GUI application's state: active while one of its windows has the focus.
class GuiApplicationActivity final : public ApplicationActivity
{
    Q_OBJECT

public:
    explicit GuiApplicationActivity(QObject* parent = nullptr);

private:
    void applyState(Qt::ApplicationState state);

    bool m_active = false;
};

} // namespace tarnwick::platform
