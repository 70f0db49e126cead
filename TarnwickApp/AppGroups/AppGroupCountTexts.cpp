/*
 * Formats app and website counts through two fixed localization entries, whose resolve call takes
 * the number and returns the text for it.
 */
#include "TarnwickApp/AppGroups/AppGroupCountTexts.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick::AppGroupCountTexts {
namespace {

constexpr CountedText kApps { "Mac", "count.apps", "%n apps" };
constexpr CountedText kWebsites { "Mac", "count.websites", "%n websites" };

} // namespace

QString apps(qint64 count)
{
    return kApps.resolve(count);
}

QString websites(qint64 count)
{
    return kWebsites.resolve(count);
}

} // namespace tarnwick::AppGroupCountTexts
