/*
 * Builds the list of built-in avatar paths once, from a table of colours with four moods each, and
 * returns that same list on every call.
 */
#include "TarnwickAuth/ProfilePictureRules.h"

#include <array>
#include <utility>

namespace tarnwick {

const QStringList& ProfilePictureRules::avatarPaths()
{
    static const QStringList paths = [] {
        const std::pair<const char*, std::array<const char*, 4>> colours[] = {
            { "blue", { "content", "happy", "neutral", "playful" } },
            { "green", { "grin", "neutral", "sleepy", "smile" } },
            { "orange", { "happy", "laugh", "playful", "smile" } },
            { "pink", { "grin", "laugh", "playful", "squint" } },
            { "red", { "cheeky", "content", "coy", "laugh" } },
            { "yellow", { "cheeky", "grin", "sleepy", "smile" } },
        };
        QStringList list;
        // Six colours with four moods each give 24 paths in table order. The first is
        // "default/mood/lock-blue-content.png", which has to stay equal to defaultAvatarPath().
        for (const auto& [colour, moods] : colours) {
            for (const char* mood : moods)
                list << QStringLiteral("default/mood/lock-%1-%2.png")
                            .arg(QLatin1String(colour), QLatin1String(mood));
        }
        return list;
    }();
    return paths;
}

} // namespace tarnwick
