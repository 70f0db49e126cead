/*
 * Passes a popup's close and replace requests on to the view manager, which must outlive the
 * handle's use.
 */
#include "TarnwickApp/Shell/PopupHandle.h"

#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

PopupHandle::PopupHandle(ViewManager& viewManager)
    : m_viewManager(&viewManager)
{ }

void PopupHandle::close() const
{
    m_viewManager->dismissPopup();
}

void PopupHandle::replaceWith(const AppPopup& popup) const
{
    m_viewManager->present(popup, true);
}

} // namespace tarnwick
