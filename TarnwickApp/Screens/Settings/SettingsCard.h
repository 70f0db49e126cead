#pragma once

#include "TarnwickDesign/Components/SettingsCardView.h"

namespace tarnwick {

// The least width of a selector at the end of a settings row: each option keeps room for its name.
inline constexpr int settingsSelectorMinWidth = 300;

// A section's card, as wide as the detail column lets it be.
inline SettingsCardView* settingsCard(const LocalizedText& title, QWidget* content, QWidget* parent)
{
    auto* card = new SettingsCardView(title, std::nullopt, content, parent);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return card;
}

} // namespace tarnwick
