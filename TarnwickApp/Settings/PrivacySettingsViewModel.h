#pragma once

#include <QObject>

namespace tarnwick {

class AnalyticsHub;

// The privacy section: whether this computer shares usage analytics. The hub records the opt-out as
// the last event before collection stops and the opt-in as the first after it resumes.
class PrivacySettingsViewModel final : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        bool isSharing = true;
        bool operator==(const State&) const = default;
    };

    explicit PrivacySettingsViewModel(AnalyticsHub& analytics, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void setSharing(bool sharing);

Q_SIGNALS:
    void stateChanged(const tarnwick::PrivacySettingsViewModel::State& state);

private:
    void refresh();

    AnalyticsHub& m_analytics;
    State m_state;
};

} // namespace tarnwick
