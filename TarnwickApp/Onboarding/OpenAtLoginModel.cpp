/*
 * Caches the login item's last known state and signals when a new reading differs from it.
 */
#include "TarnwickApp/Onboarding/OpenAtLoginModel.h"

namespace tarnwick {

OpenAtLoginModel::OpenAtLoginModel(platform::LoginItem& loginItem, QObject* parent)
    : QObject(parent)
    , m_loginItem(loginItem)
    , m_status(loginItem.state())
{ }

void OpenAtLoginModel::refresh()
{
    const platform::LoginItem::State status = m_loginItem.state();
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged(m_status);
}

bool OpenAtLoginModel::setEnabled(bool enabled)
{
    const bool made = m_loginItem.setEnabled(enabled);
    // Read back after a failed write too, so the status follows the login item and not the
    // requested value.
    refresh();
    return made;
}

} // namespace tarnwick
