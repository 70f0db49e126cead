#pragma once

#include "TarnwickExplore/ExploreRepository.h"

#include <QCoroSignal>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <stdexcept>

namespace tarnwick::fakes {

// Releases held requests of the fake repository.
class ExploreGate final : public QObject
{
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// Articles from memory. Each list call counts; a list call waits on its gate while `hold...` is set, and
// throws while `fail...` is set (checked when it resumes).
class FakeExploreRepository final : public ExploreRepository
{
public:
    std::vector<WebArticleMetadata> featured;
    std::vector<WebArticleMetadata> latest;
    // Pages by slug + "/" + language code.
    std::map<QString, QString> pages;
    bool holdFeatured = false, holdLatest = false, holdHtml = false;
    bool failFeatured = false, failLatest = false;
    int featuredCalls = 0, latestCalls = 0, htmlCalls = 0;
    int lastLimit = 0;
    ExploreGate featuredGate, latestGate, htmlGate;

    QCoro::Task<QString> fetchHTML(QString slug, AppLanguage language) override
    {
        ++htmlCalls;
        if (holdHtml)
            co_await qCoro(&htmlGate, &ExploreGate::opened);
        const auto found = pages.find(slug + QLatin1Char('/') + toString(language));
        if (found == pages.end())
            throw std::runtime_error("no such page");
        co_return found->second;
    }
    QCoro::Task<std::vector<WebArticleMetadata>> fetchFeatured() override
    {
        ++featuredCalls;
        if (holdFeatured)
            co_await qCoro(&featuredGate, &ExploreGate::opened);
        if (failFeatured)
            throw std::runtime_error("featured failed");
        std::vector<WebArticleMetadata> copy = featured;
        co_return copy;
    }
    QCoro::Task<std::vector<WebArticleMetadata>> fetchLatest(int limit) override
    {
        ++latestCalls;
        lastLimit = limit;
        if (holdLatest)
            co_await qCoro(&latestGate, &ExploreGate::opened);
        if (failLatest)
            throw std::runtime_error("latest failed");
        std::vector<WebArticleMetadata> copy = latest;
        co_return copy;
    }
    QCoro::Task<qint64> fetchCount() override { co_return qint64(latest.size()); }
};

} // namespace tarnwick::fakes
