#pragma once

#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/Shell/AppPopup.h"

#include <QWidget>
#include <functional>

namespace tarnwick {

// Builds a page's view with the given parent; nullptr for a page whose screens are not built yet.
using PageViewProvider = std::function<QWidget*(const AppPage& page, QWidget* parent)>;
// Builds a popup's view with the given parent; nullptr for a popup whose screens are not built yet.
// The popup closes itself through the navigation state when it is done.
using PopupViewProvider = std::function<QWidget*(const AppPopup& popup, QWidget* parent)>;

} // namespace tarnwick
