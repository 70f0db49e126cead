#pragma once

#include "TarnwickApp/Settings/AccountSettingsViewModel.h"

#include <QWidget>
#include <optional>

namespace tarnwick {

class RemoteImageLoader;

// The account section: the sign-in card when signed out, a note in a build without accounts, and the
// username, picture, sign-in methods and Sign Out when signed in. Rebuilt when what it shows changes.
class AccountSettingsView final : public QWidget
{
    Q_OBJECT
public:
    // Without `images` the picture row shows no picture.
    AccountSettingsView(
        AccountSettingsViewModel& viewModel, RemoteImageLoader* images, QWidget* parent = nullptr);

    void render(const AccountSettingsViewModel::State& state);

private:
    QWidget* signedOut();
    QWidget* localOnly();
    QWidget* signedIn(const AccountSettingsViewModel::State& state);

    AccountSettingsViewModel& m_viewModel;
    RemoteImageLoader* m_images;
    QWidget* m_content = nullptr;
    std::optional<AccountSettingsViewModel::State> m_shown;
};

} // namespace tarnwick
