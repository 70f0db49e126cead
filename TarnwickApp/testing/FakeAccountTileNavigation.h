#pragma once

#include "TarnwickApp/Shell/AccountTileNavigation.h"

#include <QStringList>

namespace tarnwick {

// Records the navigation the account tile asks for, in order ("settings", "accountSettings",
// "signIn"); asking for the settings page also shows it.
class FakeAccountTileNavigation final : public AccountTileNavigation
{
    Q_OBJECT
public:
    bool isSettingsPageShown() const override { return m_settingsShown; }
    void showSettingsPage() override
    {
        calls << QStringLiteral("settings");
        setSettingsPageShown(true);
    }
    void openAccountSettings() override
    {
        calls << QStringLiteral("accountSettings");
        setSettingsPageShown(true);
    }
    void presentSignIn() override { calls << QStringLiteral("signIn"); }

    void setSettingsPageShown(bool shown)
    {
        if (m_settingsShown == shown)
            return;
        m_settingsShown = shown;
        Q_EMIT settingsPageShownChanged();
    }

    QStringList calls;

private:
    bool m_settingsShown = false;
};

} // namespace tarnwick
