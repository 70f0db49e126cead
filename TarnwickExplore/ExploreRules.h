#pragma once

namespace tarnwick {

// Rules of the articles feature.
struct ExploreRules
{
    // How many of the latest articles the articles page asks for.
    static constexpr int latestArticlesLimit = 10;
};

} // namespace tarnwick
