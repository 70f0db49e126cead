// The application's own windows in the gallery.

#include "GalleryRegistry.h"
#include "Tarnwick_Mac/Screens/App/AppCommands.h"
#include "Tarnwick_Mac/Screens/App/MenuBarWindow.h"
#include "Tarnwick_Mac/Shell/AppUpdater.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

void registerAppGallery(GalleryRegistry& registry)
{
    registry.add({ QStringLiteral("app-menu-bar-window"), QSize(),
        [](const GalleryContext& context) -> QWidget* {
            // The window owns what its commands read, for as long as the picture lives.
            auto* holder = new QObject();
            auto* viewManager = new ViewManager(nullptr, context.timers, holder);
            auto* updater = new AppUpdater(holder);
            auto* commands = new AppCommands(*viewManager, *updater, holder);
            auto* window = new MenuBarWindow(*commands);
            // A plain widget in the picture, not a popup window.
            window->setWindowFlags(Qt::Widget);
            QObject::connect(window, &QObject::destroyed, holder, &QObject::deleteLater);
            return window;
        },
        std::nullopt });
}

} // namespace tarnwick
