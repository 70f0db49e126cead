#include "TarnwickCore/PictureCacheDrop.h"

#include <vector>

namespace tarnwick {

namespace {

std::vector<std::function<void()>>& drops()
{
    static std::vector<std::function<void()>> registered;
    return registered;
}

} // namespace

PictureCacheDrop::PictureCacheDrop(std::function<void()> drop)
{
    drops().push_back(std::move(drop));
}

void dropPictureCaches()
{
    for (const auto& drop : drops())
        drop();
}

} // namespace tarnwick
