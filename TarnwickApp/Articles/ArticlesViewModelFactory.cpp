/*
 * Makes a new, caller-owned articles model on each call from two references it keeps, so both
 * objects must outlive the factory.
 */
#include "TarnwickApp/Articles/ArticlesViewModelFactory.h"

#include "TarnwickApp/Articles/ArticlesViewModel.h"

namespace tarnwick {

ArticlesViewModelFactory::ArticlesViewModelFactory(ExploreRepository& repository, NetworkMonitor& network)
    : m_repository(repository)
    , m_network(network)
{ }

std::unique_ptr<ArticlesViewModel> ArticlesViewModelFactory::makeArticlesViewModel() const
{
    return std::make_unique<ArticlesViewModel>(m_repository, m_network);
}

} // namespace tarnwick
