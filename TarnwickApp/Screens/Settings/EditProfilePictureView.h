#pragma once

#include "TarnwickApp/Settings/EditProfilePictureViewModel.h"

#include <QMap>
#include <QWidget>
#include <optional>

class QAbstractButton;

namespace tarnwick {

class ConfirmPopupView;
class RemoteImageLoader;
class ThemedLabel;

// The profile-picture popup: the built-in avatars six to a row, the failure under them, Cancel and Save.
class EditProfilePictureView final : public QWidget
{
    Q_OBJECT
public:
    EditProfilePictureView(
        EditProfilePictureViewModel& viewModel, RemoteImageLoader& images, QWidget* parent = nullptr);

    void render(const EditProfilePictureViewModel::State& state);

private:
    ConfirmPopupView* m_popup;
    QWidget* m_grid;
    QMap<QString, QAbstractButton*> m_choices;
    ThemedLabel* m_message;
    std::optional<QString> m_shownSelected;
    std::optional<bool> m_shownLoading;
};

} // namespace tarnwick
