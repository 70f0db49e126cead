#include "Platform/AppActivity/GuiApplicationActivity.h"

#include <QGuiApplication>

namespace tarnwick::platform {

GuiApplicationActivity::GuiApplicationActivity(QObject* parent)
    : ApplicationActivity(parent)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this, &GuiApplicationActivity::applyState);
    }
}

void GuiApplicationActivity::applyState(Qt::ApplicationState state)
{
    // Hidden, inactive and suspended all mean the user works elsewhere; only the edges are reported.
    const bool active = state == Qt::ApplicationActive;
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        Q_EMIT becameActive();
    else
        Q_EMIT resignedActive();
}

} // namespace tarnwick::platform
