#pragma once

namespace tarnwick {

// What a social page (friends, lockers) shows: the same frame around each page's own list and detail.
enum class SocialPageShows
{
    localOnly, // the program runs without a backend
    signedOut,
    detail,
    loading,
    error, // the first load failed and nothing is known
    list
};

} // namespace tarnwick
