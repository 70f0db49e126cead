/*
 * Stores view factories by page and by popup route and hands out functions that look them up.
 * Those functions capture copies, so a route added later is unknown to a function already handed
 * out: register everything first.
 */
#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"

namespace tarnwick {

void ScreenRoutes::addPage(AppPage page, PageFactory make)
{
    m_pages[page] = std::move(make);
}

void ScreenRoutes::addPopup(const QString& route, PopupFactory make)
{
    m_popups.insert(route, std::move(make));
}

PageViewProvider ScreenRoutes::pageViews() const
{
    return [pages = m_pages](AppPage page, QWidget* parent) -> QWidget* {
        const auto it = pages.find(page);
        // An unregistered page gives nullptr, which callers must expect.
        return it == pages.end() ? nullptr : it->second(parent);
    };
}

PagePredicate ScreenRoutes::isPageBuilt() const
{
    return [pages = m_pages](AppPage page) { return pages.count(page) != 0; };
}

PopupViewProvider ScreenRoutes::popupViews() const
{
    return [popups = m_popups](const AppPopup& popup, QWidget* parent) -> QWidget* {
        const auto it = popups.constFind(popup.route());
        return it == popups.constEnd() ? nullptr : it.value()(popup, parent);
    };
}

} // namespace tarnwick
