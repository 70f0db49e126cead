#include "TarnwickApp/Settings/PrivacySettingsViewModel.h"

#include "TarnwickAnalytics/AnalyticsHub.h"

namespace tarnwick {

PrivacySettingsViewModel::PrivacySettingsViewModel(AnalyticsHub& analytics, QObject* parent)
    : QObject(parent)
    , m_analytics(analytics)
{
    connect(&analytics, &AnalyticsHub::isEnabledChanged, this, &PrivacySettingsViewModel::refresh);
    m_state.isSharing = analytics.isEnabled();
}

void PrivacySettingsViewModel::setSharing(bool sharing)
{
    m_analytics.setEnabled(sharing);
    // The hub may refuse or defer the change: the switch shows what holds.
    refresh();
}

void PrivacySettingsViewModel::refresh()
{
    const State next { m_analytics.isEnabled() };
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
