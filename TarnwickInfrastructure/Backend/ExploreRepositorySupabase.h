#pragma once

#include "TarnwickCore/AppCache.h"
#include "TarnwickExplore/ExploreRepository.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

#include <optional>

namespace tarnwick {

// Articles from the table "articles" and their pages from file storage
// ("explore-articles/<slug>/<language>/index.html" in the content bucket), pages cached through the
// application cache (stale-while-revalidate, shared scope). A page is HTML text kept as data: nothing
// here runs or renders it.
class ExploreRepositorySupabase final : public SupabaseRepository, public ExploreRepository
{
public:
    ExploreRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase, QString contentBucketName,
        AppLanguage fallbackLocale, AppCache& cache);

    const QString& contentBucketName() const { return m_contentBucketName; }
    AppLanguage fallbackLocale() const { return m_fallbackLocale; }

    // A slug that is not a plain name (empty, ".", "..", holding "/" or a control character) is refused
    // with AppDecodingError before any cache or storage access.
    QCoro::Task<QString> fetchHTML(QString slug, AppLanguage language) override;
    QCoro::Task<std::vector<WebArticleMetadata>> fetchFeatured() override;
    QCoro::Task<std::vector<WebArticleMetadata>> fetchLatest(int limit) override;
    QCoro::Task<qint64> fetchCount() override;

    // Whether a slug may become one segment of a storage path.
    static bool isPlainSlug(const QString& slug);

private:
    // The page in `language`, else in the fallback language. Holds the client itself, since a
    // background refresh of the cache may run after this repository is gone.
    static QCoro::Task<QString> fetchPage(std::shared_ptr<backend::BackendClient> client, QString bucket,
        QString slug, AppLanguage language, AppLanguage fallback);
    // The page's text, or none when storage says it does not exist.
    static QCoro::Task<std::optional<QString>> downloadPage(
        std::shared_ptr<backend::BackendClient> client, QString bucket, QString slug, AppLanguage language);

    // The same client as the base holds, kept shared for the cache's background refreshes.
    // Shared: a background cache refresh keeps the client after this repository may be gone.
    std::shared_ptr<backend::BackendClient> m_client;
    QString m_contentBucketName;
    AppLanguage m_fallbackLocale;
    AppCache& m_cache;
};

} // namespace tarnwick
