#pragma once

#include <memory>

namespace tarnwick {

class ArticlesViewModel;
class ExploreRepository;
class NetworkMonitor;

// The Articles page's model, from the articles' repository and the network's state.
class ArticlesViewModelFactory
{
public:
    ArticlesViewModelFactory(ExploreRepository& repository, NetworkMonitor& network);

    std::unique_ptr<ArticlesViewModel> makeArticlesViewModel() const;

private:
    ExploreRepository& m_repository;
    NetworkMonitor& m_network;
};

} // namespace tarnwick
