#pragma once

#include "Tarnwick_Mac/Screens/Shell/ShellViewProviders.h"

#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace tarnwick {

// The one table of what the main window can show: the pages that have a view and the popup routes,
// each with how to build its view (and the view model behind it, from the popup's payload). Each
// feature adds its own routes in its register<Feature>Routes(); the window, the sidebar and the popup
// host only look them up. A page without a view is not listed; a popup without a route is skipped.
class ScreenRoutes
{
public:
    using PageFactory = std::function<QWidget*(QWidget* parent)>;
    // Reads the popup's payload, builds the model and the view; nullptr when the payload is not the
    // route's (the popup is then skipped).
    using PopupFactory = std::function<QWidget*(const AppPopup& popup, QWidget* parent)>;

    // A second registration of the same page or route replaces the first.
    void addPage(AppPage page, PageFactory make);
    void addPopup(const QString& route, PopupFactory make);

    bool hasPage(AppPage page) const { return m_pages.count(page) != 0; }
    bool hasPopup(const QString& route) const { return m_popups.contains(route); }

    // What the main window reads. Each holds its own copy of the table, so it outlives this object.
    PageViewProvider pageViews() const;
    PagePredicate isPageBuilt() const;
    PopupViewProvider popupViews() const;

    // A popup's view that owns its model: the model goes after the view's own widgets.
    template <typename View, typename Model>
    static QWidget* owning(std::unique_ptr<Model> model, QWidget* parent)
    {
        auto* view = new View(*model, parent);
        model.release()->setParent(view);
        return view;
    }

private:
    std::map<AppPage, PageFactory> m_pages;
    QHash<QString, PopupFactory> m_popups;
};

} // namespace tarnwick
