#pragma once

#include "TarnwickApp/Settings/NotificationSettingsViewModel.h"

#include <QWidget>
#include <map>

namespace tarnwick {

class Switch;

// The notifications section: this computer's card, then the account's cards or the line that asks to
// sign in. Every row is built once and shown or hidden, so keyboard focus stays where it was.
class NotificationSettingsView final : public QWidget
{
    Q_OBJECT
public:
    NotificationSettingsView(NotificationSettingsViewModel& viewModel, QWidget* parent = nullptr);

    void render(const NotificationSettingsViewModel::State& state);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildDeviceCard(NotificationSettingsViewModel& viewModel);
    QWidget* buildAccountCards(NotificationSettingsViewModel& viewModel);

    NotificationSettingsViewModel& m_viewModel;
    QWidget* m_allowed = nullptr;
    QWidget* m_denied = nullptr;
    QWidget* m_notSetUp = nullptr;
    Switch* m_sessionComplete = nullptr;
    QWidget* m_signedOut = nullptr;
    QWidget* m_loadFailed = nullptr;
    QWidget* m_cards = nullptr;
    std::map<NotificationSettingsViewModel::Flag, Switch*> m_flags;
    QWidget* m_marketing = nullptr;
    QWidget* m_emails = nullptr;
    QWidget* m_emailsFailed = nullptr;
    Switch* m_emailsSwitch = nullptr;
};

} // namespace tarnwick
