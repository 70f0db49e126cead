#include "TarnwickApp/Blocking/BrowserTabBlocker.h"
#include "TarnwickApp/Frontmost/FrontmostWatcher.h"
#include "TarnwickApp/TimeLimits/HostMatching.h"
#include "TarnwickApp/TimeLimits/SiteList.h"

#include <gtest/gtest.h>
#include <optional>

using namespace tarnwick;

namespace {

// The tab blocker, the frontmost watcher and the time limits must agree on every pair of a tab's
// address and a listed site, whichever script either is written in.
TEST(HostNames, EveryCheckAgreesOnATabAndASite)
{
    struct Case
    {
        const char* url;
        const char* site;
        bool matches;
        // The front tab's host comes without its leading "www.", so it can differ here alone.
        std::optional<bool> frontMatches = std::nullopt;
    };
    const Case cases[] = {
        // Browsers report names in other scripts in punycode; users type them either way.
        { "https://xn--bcher-kva.de/buch", "xn--bcher-kva.de", true },
        { "https://xn--bcher-kva.de/buch", "bücher.de", true },
        { "https://xn--bcher-kva.de/", "https://www.Bücher.DE/", true },
        { "https://bücher.de/", "xn--bcher-kva.de", true },
        { "https://shop.xn--bcher-kva.de/", "bücher.de", true },
        { "https://www.xn--bcher-kva.ch/", "bücher.ch", true },
        { "https://buecher.de/", "bücher.de", false },
        { "https://xn--bcher-kva.de/", "bücher.ch", false },
        // Capitals on either side.
        { "HTTPS://XN--BCHER-KVA.DE/", "bücher.de", true },
        { "https://EXAMPLE.com/", "Example.COM", true },
        // A trailing dot names the same host.
        { "https://example.com./", "example.com", true },
        { "https://example.com/", "example.com.", true },
        // A port is no part of the host.
        { "https://example.com:8443/x", "example.com", true },
        { "https://example.com/", "example.com:8443", true },
        { "https://example.org:8443/", "example.com:8443", false },
        // Only a leading "www." goes.
        { "https://example.com/", "awww.example.com", false },
        { "https://awww.example.com/", "example.com", true },
        { "https://awww.example.com/", "www.example.com", true },
        { "https://x.com/", "www.www.x.com", false },
        { "https://www.x.com/", "www.www.x.com", true, false },
        { "https://www.www.x.com/", "www.www.x.com", true },
        // Subdomains, never a longer name with the same ending.
        { "https://a.b.example.com/", "example.com", true },
        { "https://badexample.com/", "example.com", false },
        { "https://example.com/", "a.example.com", false },
    };
    for (const Case& c : cases) {
        const QString url = QString::fromUtf8(c.url);
        const QString site = QString::fromUtf8(c.site);
        const std::string shown = std::string(c.url) + " / " + c.site;

        EXPECT_EQ(BrowserTabBlocker::shouldClose(url, AppGroupBlockingType::block, { site }, {}), c.matches)
            << shown;
        EXPECT_EQ(BrowserTabBlocker::shouldClose(url, AppGroupBlockingType::allow, { site }, {}), !c.matches)
            << shown;
        EXPECT_EQ(BrowserTabBlocker::shouldClose(url, AppGroupBlockingType::block, {}, { site }), false)
            << shown;

        const std::optional<QString> front = FrontmostWatcher::hostOf(url);
        ASSERT_TRUE(front) << shown;
        EXPECT_EQ(hostMatchesSite(*front, site), c.frontMatches.value_or(c.matches)) << shown;
        EXPECT_EQ(SiteList({ site }, SitePath::cut).matches(*front), c.frontMatches.value_or(c.matches))
            << shown;
    }
}

TEST(HostNames, OneComparableForm)
{
    const std::pair<const char*, const char*> hosts[] = {
        { "xn--bcher-kva.de", "xn--bcher-kva.de" },
        { "XN--BCHER-KVA.DE", "xn--bcher-kva.de" },
        { "bücher.de", "xn--bcher-kva.de" },
        { "BÜCHER.de.", "xn--bcher-kva.de" },
        { "bücher。de", "xn--bcher-kva.de" },
        { "Example.COM.", "example.com" },
        { "", "" },
        { ".", "" },
        // Not a host name: left lower-cased, so it matches no tab.
        { "bü cher.de", "bü cher.de" },
    };
    for (const auto& [host, expected] : hosts)
        EXPECT_EQ(canonicalHost(QString::fromUtf8(host)), QString::fromUtf8(expected)) << host;

    const std::pair<const char*, const char*> sites[] = {
        { "  HTTPS://www.Bücher.de/Katalog/ ", "xn--bcher-kva.de" },
        { "www.www.x.com", "www.x.com" },
        { "awww.example.com", "awww.example.com" },
        { "example.com:8080/path", "example.com" },
        { "https://", "" },
        { "/", "" },
        { "www.", "" },
    };
    for (const auto& [site, expected] : sites)
        EXPECT_EQ(normalizedSite(QString::fromUtf8(site), SitePath::cut), QString::fromUtf8(expected))
            << site;
    // A site that keeps its path matches no host, in either script.
    EXPECT_EQ(normalizedSite(QStringLiteral("bücher.de/Buch"), SitePath::keep),
        QStringLiteral("xn--bcher-kva.de/buch"));
    EXPECT_EQ(normalizedSite(QStringLiteral("www./x"), SitePath::keep), QString());
}

TEST(HostNames, SiteListLeavesOutEmptySites)
{
    const SiteList list(
        { QStringLiteral(""), QStringLiteral("/"), QStringLiteral("www."), QStringLiteral("bücher.de") },
        SitePath::keep);
    EXPECT_EQ(list.sites(), QStringList { QStringLiteral("xn--bcher-kva.de") });
    EXPECT_TRUE(list.matches(QStringLiteral("shop.xn--bcher-kva.de")));
    EXPECT_FALSE(list.matches(QStringLiteral("example.com")));
    EXPECT_TRUE(SiteList({ QStringLiteral("https://") }, SitePath::cut).isEmpty());
}

} // namespace
