#pragma once

#include "TarnwickApp/Shell/AccountViewModel.h"

#include <QWidget>

namespace tarnwick {

class AccountTileButton;
class ProfilePictureImageView;
class RemoteImageLoader;
class ThemeIconView;
class ThemedLabel;

// The account tile at the foot of the sidebar: the account button (avatar and name, or "Sign in") and
// the settings gear, side by side on one rounded tile. It shows its view model's state and forwards
// the clicks.
class AccountButtonView final : public QWidget
{
    Q_OBJECT
public:
    AccountButtonView(AccountViewModel& viewModel, RemoteImageLoader& images, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void render(const AccountViewModel::State& state);
    void applyTheme();

    AccountViewModel& m_viewModel;
    AccountTileButton* m_account;
    AccountTileButton* m_settings;
    ProfilePictureImageView* m_avatar;
    ThemeIconView* m_person;
    ThemeIconView* m_gear;
    ThemedLabel* m_name;
    QWidget* m_accountRow;
};

} // namespace tarnwick
