#pragma once

#include "TarnwickDesign/Components/SettingsCardView.h"

namespace tarnwick {

// A section's card, as wide as the detail column lets it be.
inline SettingsCardView* settingsCard(const LocalizedText& title, QWidget* content, QWidget* parent)
{
    auto* card = new SettingsCardView(title, std::nullopt, content, parent);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return card;
}

} // namespace tarnwick
