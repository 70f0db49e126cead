/*
 * Registers the Lockers page and its popups as factories that the shell's routes call when a
 * screen is wanted. The lambdas share ownership of the model factory, so it lives as long as they
 * do. The page reuses one view model each time its view is built, while a popup gets a fresh model
 * that goes with its view. Popups that cannot work without their payload return null when it is
 * missing.
 */
#include "TarnwickApp/Screens/Lockers/LockersRoutes.h"

#include "TarnwickApp/Screens/Lockers/CreateLockerView.h"
#include "TarnwickApp/Screens/Lockers/EditLockerView.h"
#include "TarnwickApp/Screens/Lockers/JoinLockerView.h"
#include "TarnwickApp/Screens/Lockers/LockerConfirmView.h"
#include "TarnwickApp/Screens/Lockers/LockersPageView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Social/CreateLockerPopupViewModel.h"
#include "TarnwickApp/Social/EditLockerPopupViewModel.h"
#include "TarnwickApp/Social/JoinLockerPopupViewModel.h"
#include "TarnwickApp/Social/LockerConfirmViewModel.h"
#include "TarnwickApp/Social/LockersPage.h"
#include "TarnwickApp/Social/LockersViewModel.h"
#include "TarnwickApp/Social/LockersViewModelFactory.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickCore/Clock.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tarnwick {
namespace {

void copyToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

PageEntry lockersPageEntry()
{
    PageEntry entry { lockersPageId, { "Mac", "page.lockers.title", "Lockers" },
        { "Mac", "page.lockers.subtitle", "Groups you lock in with" },
        { ShellImage::Source::designIcon, QStringLiteral("Lockers") }, QStringLiteral("lockers"),
        SidebarPlace { SidebarGroup::social, 20 } };
    entry.needsAccountService = true;
    return entry;
}

// `images`, `ticks` and `clock` are captured by reference and must outlive the registered routes.
void registerLockersRoutes(ScreenRoutes& routes, std::shared_ptr<const LockersViewModelFactory> models,
    RemoteImageLoader& images, TickSource& ticks, const Clock& clock)
{
    // The page's model lives on while the user switches pages; it is made the first time it shows.
    auto page = std::make_shared<std::unique_ptr<LockersViewModel>>();
    routes.addPage(lockersPageEntry(), [models, page, &images, &ticks, &clock](QWidget* parent) {
        // The slot sits behind a shared_ptr, so the lambda can be copied and its copies still
        // share one model. A page view built later finds the slot filled and shows the state the
        // model already has.
        if (!*page)
            *page = models->makeLockersViewModel();
        return new LockersPageView(**page, images, ticks, clock, copyToClipboard, parent);
    });
    routes.addPopup(SocialPopups::Id::joinLocker, [models](const AppPopup& popup, QWidget* parent) {
        // Joining works without a payload: a null pointer becomes nullopt, and the popup opens
        // with no text given.
        const QString* text = popup.payload<QString>();
        return ScreenRoutes::owning<JoinLockerView>(
            models->makeJoinLockerViewModel(text ? std::optional(*text) : std::nullopt), parent);
    });
    routes.addPopup(SocialPopups::Id::createLocker, [models](const AppPopup&, QWidget* parent) -> QWidget* {
        auto model = models->makeCreateLockerViewModel();
        auto* view = new CreateLockerView(*model, copyToClipboard, parent);
        // The view takes ownership as the model's QObject parent. Children are deleted in the base
        // destructor, so the model is still alive while the view's own destructor runs.
        model.release()->setParent(view);
        return view;
    });
    routes.addPopup(
        SocialPopups::Id::editLocker, [models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const Locker* locker = popup.payload<Locker>();
            // There is nothing to edit without a locker, so no view is made.
            if (!locker)
                return nullptr;
            return ScreenRoutes::owning<EditLockerView>(models->makeEditLockerViewModel(*locker), parent);
        });
    routes.addPopup(
        SocialPopups::Id::confirmLocker, [models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const LockerConfirmation* confirmation = popup.payload<LockerConfirmation>();
            if (!confirmation)
                return nullptr;
            return ScreenRoutes::owning<LockerConfirmView>(
                models->makeConfirmViewModel(*confirmation), parent);
        });
}

} // namespace tarnwick
