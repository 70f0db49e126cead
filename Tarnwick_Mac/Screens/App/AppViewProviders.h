#pragma once

#include "Tarnwick_Mac/Screens/Shell/ShellViewProviders.h"

#include <QWidget>
#include <functional>

namespace tarnwick {

class AppGroupsViewModel;
class ContentViewModel;
class SchedulesViewModel;
class SessionsViewModel;
class TimeLimitsViewModel;
class ViewManager;

// Which view the main window shows for a page, a popup and the onboarding, over the content view
// model's models. A page or popup whose screens have not landed has no view (nullptr), and the
// sidebar does not list such a page. Each screen adds its one case here.
namespace AppViewProviders {

// The page models the page views read; they outlive every view built from them.
struct PageModels
{
    SessionsViewModel& sessions;
    AppGroupsViewModel& appGroups;
    SchedulesViewModel& schedules;
    TimeLimitsViewModel& timeLimits;
};

PageViewProvider pages(ContentViewModel& content);
PageViewProvider pages(PageModels models);
PagePredicate isPageBuilt();
PopupViewProvider popups(ContentViewModel& content, ViewManager& viewManager);
std::function<QWidget*(QWidget* parent)> onboarding(ContentViewModel& content);

} // namespace AppViewProviders

} // namespace tarnwick
