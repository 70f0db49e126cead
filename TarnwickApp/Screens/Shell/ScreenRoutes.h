#pragma once

#include "TarnwickApp/Screens/Shell/ShellViewProviders.h"
#include "TarnwickApp/Shell/PageModels.h"
#include "TarnwickApp/Shell/PageTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tarnwick {

// The one table of what the main window can show: the pages (what each is, where the sidebar lists it,
// how to make its view model and its view) and the popup routes, each with how to build its view (and
// the view model behind it, from the popup's payload). Each feature adds its own routes in its
// register<Feature>Routes(); the window, the sidebar and the popup host only look them up. A popup
// without a route is skipped.
class ScreenRoutes
{
public:
    using PageFactory = std::function<QWidget*(QWidget* parent)>;
    // Reads the popup's payload, builds the model and the view; nullptr when the payload is not the
    // route's (the popup is then skipped).
    using PopupFactory = std::function<QWidget*(const AppPopup& popup, QWidget* parent)>;

    // Page models are kept in `models` (a table of its own without one).
    explicit ScreenRoutes(std::shared_ptr<PageModels> models = std::make_shared<PageModels>());

    // A second registration of the same page or route replaces the first. A page without a view shows
    // its title under its header and has no sidebar row.
    void addPage(PageEntry page, PageFactory make = {});
    // A page whose view reads a long-lived model: made once, the first time the page is shown, and
    // kept with the other page models.
    template <typename View, typename Model>
    void addPage(PageEntry page, std::function<std::unique_ptr<Model>()> makeModel)
    {
        const AppPage id = page.page;
        addPage(std::move(page), [models = m_models, id, makeModel](QWidget* parent) -> QWidget* {
            return new View(models->keep<Model>(id, makeModel), parent);
        });
    }
    void addPopup(const QString& route, PopupFactory make);
    // Without an account server, a page that needs one shows the shared notice instead of its view.
    void setAccountServiceConfigured(bool configured) { m_accountServiceConfigured = configured; }

    bool hasPage(const AppPage& page) const { return m_pages.count(page) != 0; }
    bool hasPopup(const QString& route) const { return m_popups.contains(route); }
    // The pages with a view and the popup routes, each in id order.
    std::vector<AppPage> pages() const;
    QStringList popupRoutes() const;

    // What the main window reads. Each holds its own copy of the table, so it outlives this object.
    PageViewProvider pageViews() const;
    std::shared_ptr<const PageTable> pageTable() const;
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
    std::shared_ptr<PageModels> m_models;
    PageTable m_table;
    std::map<AppPage, PageFactory> m_pages;
    QHash<QString, PopupFactory> m_popups;
    bool m_accountServiceConfigured = true;
};

} // namespace tarnwick
