/*
 * Collects page and popup factories under their page or route, then hands out lookup functions and
 * a page table built from them. Each result is a snapshot: routes registered later, or a later
 * change of the account-service setting, do not reach one already handed out.
 */
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"

#include "TarnwickApp/Screens/Shell/AccountServiceMissingView.h"

namespace tarnwick {

ScreenRoutes::ScreenRoutes(std::shared_ptr<PageModels> models)
    : m_models(std::move(models))
{ }

void ScreenRoutes::addPage(PageEntry page, PageFactory make)
{
    // Whatever the caller put in this flag is overwritten, so that the table and m_pages agree on
    // which pages have a view. Registering a page again without a factory also drops its earlier
    // view.
    page.built = bool(make);
    if (make)
        m_pages[page.page] = std::move(make);
    else
        m_pages.erase(page.page);
    m_table.add(std::move(page));
}

void ScreenRoutes::addPopup(const QString& route, PopupFactory make)
{
    m_popups.insert(route, std::move(make));
}

std::vector<AppPage> ScreenRoutes::pages() const
{
    std::vector<AppPage> pages;
    for (const auto& [page, make] : m_pages)
        pages.push_back(page);
    return pages;
}

QStringList ScreenRoutes::popupRoutes() const
{
    QStringList routes = m_popups.keys();
    // QHash returns its keys in no fixed order.
    routes.sort();
    return routes;
}

PageViewProvider ScreenRoutes::pageViews() const
{
    std::map<AppPage, LocalizedText> missing;
    if (!m_accountServiceConfigured) {
        for (const auto& [page, make] : m_pages) {
            const PageEntry* entry = m_table.find(page);
            if (entry && entry->needsAccountService)
                missing.emplace(page, entry->title);
        }
    }
    return [pages = m_pages, missing](const AppPage& page, QWidget* parent) -> QWidget* {
        // Checked before the factories, so a page covered by the notice never runs its own
        // factory.
        if (const auto notice = missing.find(page); notice != missing.end())
            return new AccountServiceMissingView(notice->second, parent);
        const auto it = pages.find(page);
        return it == pages.end() ? nullptr : it->second(parent);
    };
}

std::shared_ptr<const PageTable> ScreenRoutes::pageTable() const
{
    return std::make_shared<const PageTable>(m_table);
}

PopupViewProvider ScreenRoutes::popupViews() const
{
    return [popups = m_popups](const AppPopup& popup, QWidget* parent) -> QWidget* {
        const auto it = popups.constFind(popup.route());
        return it == popups.constEnd() ? nullptr : it.value()(popup, parent);
    };
}

} // namespace tarnwick
