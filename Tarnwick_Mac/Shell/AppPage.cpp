/*
 * Describes the pages in one constant table and answers lookups from it: the texts, icon and
 * screen name are found by using the page's enum value as a row index, while a raw string is
 * matched by walking the rows. The table's order therefore has to equal the order of the
 * enumerators, and it is also the order in which the pages are listed.
 */
#include "Tarnwick_Mac/Shell/AppPage.h"

namespace tarnwick {

namespace {

// One page's constants. The strings are literals, so the pointers stay valid for the whole run and
// a row owns nothing.
struct PageRow
{
    AppPage page;
    // Has to be unique among the rows, since the search by raw value returns the first match.
    const char* raw;
    const char* titleKey;
    const char* title;
    const char* subtitleKey;
    const char* subtitle;
    ShellImage::Source iconSource;
    // Read together with iconSource: the garden row names an app image by a path, the other rows
    // name a design icon.
    const char* icon;
    // Kept apart from the raw value because the two can differ: the garden page is "garden" as a
    // raw value but "berry_bush" as a screen.
    const char* screen;
};

constexpr auto design = ShellImage::Source::designIcon;

// clang-format off
const PageRow pageRows[] = {
    {AppPage::home, "home", "page.home.title", "Home", "page.home.subtitle", "What's happening today", design, "home", "home"},
    {AppPage::sessions, "sessions", "page.sessions.title", "Sessions", "page.sessions.subtitle", "Lock in, and see how it went", design, "Sessions", "sessions"},
    {AppPage::calendar, "calendar", "page.calendar.title", "Calendar", "page.calendar.subtitle", "Your schedules and sessions, by the hour", design, "calendar", "calendar"},
    {AppPage::schedules, "schedules", "page.schedules.title", "Schedules", "page.schedules.subtitle", "Sessions that start on their own", design, "Schedule", "schedules"},
    {AppPage::timeLimits, "timeLimits", "page.timeLimits.title", "Time limits", "page.timeLimits.subtitle", "A set time each day for an app group", design, "Clock", "time_limits"},
    {AppPage::appGroups, "appGroups", "page.appGroups.title", "App groups", "page.appGroups.subtitle", "What a session blocks", design, "appLock", "app_groups"},
    {AppPage::garden, "garden", "page.garden.title", "Berry bush", "page.garden.subtitle", "Pick what's ripe and watch it grow", ShellImage::Source::appImage, "Berries/fruit-raspberry", "berry_bush"},
    {AppPage::friends, "friends", "page.friends.title", "Friends", "page.friends.subtitle", "Your friends and their sessions", design, "Social", "friends"},
    {AppPage::lockers, "lockers", "page.lockers.title", "Lockers", "page.lockers.subtitle", "Groups you lock in with", design, "Lockers", "lockers"},
    {AppPage::articles, "articles", "page.articles.title", "Articles", "page.articles.subtitle", "Reads on focus and habits", design, "Reading", "articles"},
    {AppPage::news, "news", "page.news.title", "News", "page.news.subtitle", "What's new at tarnwick", design, "Explore", "news"},
    {AppPage::tips, "tips", "page.tips.title", "Tips and tricks", "page.tips.subtitle", "Get more out of tarnwick", design, "Tips", "tips"},
    {AppPage::packs, "packs", "page.packs.title", "Packs", "page.packs.subtitle", "Open your Pobbi packs", design, "keyCardsStack", "pobbi_packs"},
    {AppPage::settings, "settings", "page.settings.title", "Settings", "page.settings.title", "Settings", design, "Settings", "settings"},
};
// clang-format on

const PageRow& rowOf(AppPage page)
{
    // No bounds or order check: timeLimits has the value 4 and so takes the fifth row. A page
    // added to the enum without a row at the same position would get another page's data or read
    // past the end.
    return pageRows[static_cast<int>(page)];
}

} // namespace

const std::vector<AppPage>& allAppPages()
{
    // Built on the first call and kept for the run, so the returned reference stays valid and
    // later calls cost nothing.
    static const std::vector<AppPage> all = [] {
        std::vector<AppPage> pages;
        for (const PageRow& row : pageRows)
            pages.push_back(row.page);
        return pages;
    }();
    return all;
}

QString toString(AppPage page)
{
    return QString::fromLatin1(rowOf(page).raw);
}

std::optional<AppPage> appPageFromString(const QString& raw)
{
    // An unknown, empty or differently cased text falls through to nullopt; "TimeLimits" does not
    // match "timeLimits".
    for (const PageRow& row : pageRows) {
        if (raw == QLatin1String(row.raw))
            return row.page;
    }
    return std::nullopt;
}

LocalizedText title(AppPage page)
{
    return { "Mac", rowOf(page).titleKey, rowOf(page).title };
}

LocalizedText subtitle(AppPage page)
{
    return { "Mac", rowOf(page).subtitleKey, rowOf(page).subtitle };
}

ShellImage icon(AppPage page)
{
    return { rowOf(page).iconSource, QString::fromLatin1(rowOf(page).icon) };
}

QString analyticsName(AppPage page)
{
    return QString::fromLatin1(rowOf(page).screen);
}

} // namespace tarnwick
