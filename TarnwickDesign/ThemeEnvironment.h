#pragma once

#include "TarnwickDesign/ColourScheme.h"
#include "TarnwickDesign/Theme.h"

#include <QPalette>

class QWidget;

namespace tarnwick {

// How the theme travels down the widget tree: a subtree pinned to a scheme gets that scheme's shared
// theme; everything else gets the current theme the provider installed (the light theme until then).
namespace ThemeEnvironment {

// The theme a widget paints with.
const Theme& themeFor(const QWidget* widget);
// The scheme a widget paints in.
ColourScheme schemeFor(const QWidget* widget);
// The theme of windows that pin nothing (the light theme when no provider has installed one).
const Theme& current();
// Pins `widget` and its children to `scheme`, so also Qt's own controls inside follow it.
void forceColourScheme(QWidget* widget, ColourScheme scheme);
// Installs `theme` as the current one: every open window takes its palette and repaints.
void setCurrent(const Theme& theme, ColourScheme scheme);
// Qt's palette roles coloured from a theme, so native controls match the screens around them.
QPalette paletteFor(const Theme& theme);
// Gives a window that pins nothing the current palette (for windows opened after a change).
void applyTo(QWidget* window);

} // namespace ThemeEnvironment
} // namespace tarnwick
