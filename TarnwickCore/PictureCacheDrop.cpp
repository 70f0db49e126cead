#include "TarnwickCore/PictureCacheDrop.h"

#include <mutex>
#include <vector>

namespace tarnwick {

namespace {

struct Registry
{
    // A cache may be made first on a drawing thread, so registering is guarded.
    std::mutex mutex;
    std::vector<std::function<void()>> drops;
};

Registry& registry()
{
    static Registry registered;
    return registered;
}

} // namespace

PictureCacheDrop::PictureCacheDrop(std::function<void()> drop)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.drops.push_back(std::move(drop));
}

void dropPictureCaches()
{
    Registry& r = registry();
    std::vector<std::function<void()>> drops;
    {
        const std::lock_guard lock(r.mutex);
        drops = r.drops;
    }
    // Outside the lock: a drop takes its own cache's lock.
    for (const auto& drop : drops)
        drop();
}

} // namespace tarnwick
