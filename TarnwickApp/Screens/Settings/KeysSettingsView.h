#pragma once

#include "TarnwickApp/Settings/KeysSettingsViewModel.h"

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace tarnwick {

class RemoteImageLoader;

// The keys section: the card of keys (or why there are none) and the footnote on setting them up.
class KeysSettingsView final : public QWidget
{
    Q_OBJECT
public:
    // Without an image loader every key shows the placeholder shape.
    KeysSettingsView(KeysSettingsViewModel& viewModel, RemoteImageLoader* images, QWidget* parent = nullptr);

    void render(const KeysSettingsViewModel::State& state);

private:
    KeysSettingsViewModel& m_viewModel;
    RemoteImageLoader* m_images;
    QVBoxLayout* m_rows;
    std::optional<KeysSettingsViewModel::Card> m_shownCard;
};

} // namespace tarnwick
