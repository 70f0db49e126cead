#pragma once

#include <QObject>

namespace tarnwick {

// The part of the main window's navigation state the account tile uses. The composition root binds it
// to the navigation state; tests use a fake.
class AccountTileNavigation : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AccountTileNavigation() override;

    // Whether the settings page is the page shown now.
    virtual bool isSettingsPageShown() const = 0;
    // Shows the settings page on the section that was current.
    virtual void showSettingsPage() = 0;
    // Makes the account section current and shows the settings page.
    virtual void openAccountSettings() = 0;
    // Presents the sign-in popup in place of any popup on screen.
    virtual void presentSignIn() = 0;

Q_SIGNALS:
    void settingsPageShownChanged();
};

} // namespace tarnwick
