#pragma once

#include "TarnwickApp/Shell/AccountTileNavigation.h"

namespace tarnwick {

class ViewManager;

// The account tile's navigation over the main window's navigation state. Main thread.
class ViewManagerAccountTileNavigation final : public AccountTileNavigation
{
    Q_OBJECT

public:
    explicit ViewManagerAccountTileNavigation(ViewManager& viewManager, QObject* parent = nullptr);

    bool isSettingsPageShown() const override;
    void showSettingsPage() override;
    void openAccountSettings() override;
    void presentSignIn() override;

private:
    ViewManager& m_viewManager;
};

} // namespace tarnwick
