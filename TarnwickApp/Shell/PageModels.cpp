/*
 * Creates a page's view model on the first request and hands out the same object afterwards.
 */
#include "TarnwickApp/Shell/PageModels.h"

namespace tarnwick {

PageModels::PageModels() = default;
PageModels::~PageModels() = default;

QObject& PageModels::keep(const AppPage& page, const std::function<std::unique_ptr<QObject>()>& make)
{
    auto it = m_models.find(page);
    // If the factory throws, nothing is stored and the next request tries again.
    if (it == m_models.end())
        it = m_models.emplace(page, make()).first;
    return *it->second;
}

QObject* PageModels::find(const AppPage& page) const
{
    const auto it = m_models.find(page);
    return it == m_models.end() ? nullptr : it->second.get();
}

} // namespace tarnwick
