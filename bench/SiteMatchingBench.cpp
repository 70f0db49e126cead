#include "TarnwickApp/Blocking/BrowserTabBlocker.h"
#include "TarnwickApp/TimeLimits/HostMatching.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace tarnwick {
namespace {

constexpr int kSites = 50;
constexpr int kTabs = 200;

// Sites as users type them: some with a scheme, "www." or a trailing slash.
QStringList listedSites()
{
    QStringList sites;
    for (int i = 0; i < kSites; ++i) {
        switch (i % 4) {
        case 0:
            sites << QStringLiteral("site%1.com").arg(i);
            break;
        case 1:
            sites << QStringLiteral("https://www.site%1.com/").arg(i);
            break;
        case 2:
            sites << QStringLiteral("www.site%1.org").arg(i);
            break;
        default:
            sites << QStringLiteral("Site%1.net").arg(i);
            break;
        }
    }
    return sites;
}

QStringList allowedSites()
{
    return { QStringLiteral("docs.site0.com"), QStringLiteral("work.example.com"),
        QStringLiteral("wiki.example.org") };
}

// Open tabs: about a quarter on listed sites or their subdomains, the rest elsewhere, some not web pages.
QStringList tabAddresses()
{
    QStringList urls;
    for (int i = 0; urls.size() < kTabs; ++i) {
        switch (i % 8) {
        case 0:
            urls << QStringLiteral("https://www.site%1.com/watch?v=%2").arg((i / 8) % kSites / 4 * 4).arg(i);
            break;
        case 1:
            urls << QStringLiteral("https://m.site%1.org/feed").arg(((i / 8) % 12) * 4 + 2);
            break;
        case 2:
            urls << QStringLiteral("chrome://settings/");
            break;
        case 3:
            urls << QStringLiteral("https://docs.site0.com/page/%1").arg(i);
            break;
        default:
            urls << QStringLiteral("https://news%1.example.net/article/%2?ref=home").arg(i % 30).arg(i);
            break;
        }
    }
    return urls;
}

// One tab poll's decisions with the sites normalised on every check, as callers holding raw lists get.
void BM_ShouldClose(benchmark::State& state)
{
    const auto blockType = state.range(0) == 0 ? AppGroupBlockingType::block : AppGroupBlockingType::allow;
    const QStringList listed = listedSites();
    const QStringList allowed = allowedSites();
    const QStringList urls = tabAddresses();
    int closed = 0;
    for (auto _ : state) {
        closed = 0;
        for (const QString& url : urls)
            closed += BrowserTabBlocker::shouldClose(url, blockType, listed, allowed) ? 1 : 0;
        benchmark::DoNotOptimize(closed);
    }
    state.counters["closed"] = closed;
    state.SetItemsProcessed(int64_t(state.iterations()) * urls.size());
}
BENCHMARK(BM_ShouldClose)->ArgName("allow")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One tab poll as the blocker runs it: the session's sites were normalised once when it started.
void BM_PollWithSitesNormalisedOnce(benchmark::State& state)
{
    const auto blockType = state.range(0) == 0 ? AppGroupBlockingType::block : AppGroupBlockingType::allow;
    const BrowserTabBlocker::Matching matching(
        BrowserTabBlocker::Rules { blockType, listedSites(), allowedSites() });
    const QStringList urls = tabAddresses();
    int closed = 0;
    for (auto _ : state) {
        closed = 0;
        for (const QString& url : urls)
            closed += BrowserTabBlocker::shouldClose(url, matching) ? 1 : 0;
        benchmark::DoNotOptimize(closed);
    }
    state.counters["closed"] = closed;
    state.SetItemsProcessed(int64_t(state.iterations()) * urls.size());
}
BENCHMARK(BM_PollWithSitesNormalisedOnce)->ArgName("allow")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// hostMatchesSite, which the frontmost watcher asks of the front tab, over 200 hosts and 50 sites.
void BM_HostMatchesSite(benchmark::State& state)
{
    const QStringList sites = listedSites();
    QStringList hosts;
    for (const QString& url : tabAddresses())
        hosts << webPageHost(url, WwwPrefix::drop).value_or(QString());
    int matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const QString& host : hosts) {
            for (const QString& site : sites)
                matches += hostMatchesSite(host, site) ? 1 : 0;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = matches;
    state.SetItemsProcessed(int64_t(state.iterations()) * hosts.size() * sites.size());
}
BENCHMARK(BM_HostMatchesSite)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarnwick
