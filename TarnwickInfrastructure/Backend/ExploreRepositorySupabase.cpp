/*
 * Reads article lists and the article count from a table, and article pages from file storage
 * through the application cache. A page request first passes the slug check, then goes to the
 * cache with a fetch that tries the wanted language and, if that page is missing, the fallback
 * one. The lists and the count bypass the cache and query the backend on each call.
 */
#include "TarnwickInfrastructure/Backend/ExploreRepositorySupabase.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickExplore/ExploreError.h"
#include "TarnwickInfrastructure/Backend/SupabaseRows.h"

#include <QStringDecoder>

namespace tarnwick {

namespace {

const QString articleColumns = QStringLiteral("    id,\n    title,\n    slug,\n    date,\n    category,\n    "
                                              "read_time_minutes,\n    img_url,\n    title_localizations");

// An exception_ptr cannot be inspected in place, so the failure is rethrown here and sorted by its
// type; a type not listed counts as a real failure, not as a missing page.
bool isNotFound(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const backend::StorageError& storage) {
        // One sign out of three is enough: the status text, the error code, or the phrase in the
        // message in any letter case.
        return storage.statusCode() == u"404" || storage.error() == u"not_found"
            || storage.message().contains(QStringLiteral("not found"), Qt::CaseInsensitive);
    } catch (const backend::HttpError& http) {
        return http.statusCode() == 404;
    } catch (...) {
        return false;
    }
}

} // namespace

// The pointer is copied into the base and moved only into m_client. Bases are initialised before
// members, so the base gets its copy before the move empties the parameter.
ExploreRepositorySupabase::ExploreRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase,
    QString contentBucketName, AppLanguage fallbackLocale, AppCache& cache)
    : SupabaseRepository(supabase)
    , m_client(std::move(supabase))
    , m_contentBucketName(std::move(contentBucketName))
    , m_fallbackLocale(fallbackLocale)
    , m_cache(cache)
{ }

bool ExploreRepositorySupabase::isPlainSlug(const QString& slug)
{
    if (slug.isEmpty() || slug == u"." || slug == u"..")
        return false;
    // Refusing "/" keeps the slug to one path segment: "a/b" is refused, while "a..b" or a name
    // with a space passes.
    for (const QChar c : slug) {
        if (c == u'/' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QCoro::Task<QString> ExploreRepositorySupabase::fetchHTML(QString slug, AppLanguage language)
{
    // The slug comes from a backend row and becomes part of a storage path.
    if (!isPlainSlug(slug))
        throw AppDecodingError::invalidProperty(
            QStringLiteral("WebArticleMetadata"), QStringLiteral("slug"), slug);
    // The key holds the requested language, not the one finally served, so a page found through
    // the fallback is also stored under the requested one. Slug "tips" with the language text "en"
    // gives "article.tips.en".
    const CacheKey<QString> key { QStringLiteral("article.") + slug + u'.' + toString(language),
        CacheScope::shared };
    // The lambda captures copies and not `this`. It passes them by value to a static coroutine,
    // whose frame then owns them, so the running fetch does not depend on the lambda either.
    auto fetch
        = [client = m_client, bucket = m_contentBucketName, slug, language, fallback = m_fallbackLocale]() {
              return fetchPage(client, bucket, slug, language, fallback);
          };
    const QString page
        = co_await m_cache.storedValue<QString>(key, CachePolicy::staleWhileRevalidate(), fetch);
    co_return page;
}

QCoro::Task<QString> ExploreRepositorySupabase::fetchPage(std::shared_ptr<backend::BackendClient> client,
    QString bucket, QString slug, AppLanguage language, AppLanguage fallback)
{
    const std::optional<QString> page = co_await downloadPage(client, bucket, slug, language);
    if (page)
        co_return *page;
    // With both languages equal, a second download would ask for the same path again, so the miss
    // is final.
    if (language == fallback)
        throw ExploreError::articleNotFound(slug);
    const std::optional<QString> fallbackPage = co_await downloadPage(client, bucket, slug, fallback);
    if (!fallbackPage)
        throw ExploreError::articleNotFound(slug);
    co_return *fallbackPage;
}

QCoro::Task<std::optional<QString>> ExploreRepositorySupabase::downloadPage(
    std::shared_ptr<backend::BackendClient> client, QString bucket, QString slug, AppLanguage language)
{
    const QString path = QStringLiteral("explore-articles/") + slug + u'/' + toString(language)
        + QStringLiteral("/index.html");
    const backend::StorageClient storage = client->storage();
    QByteArray bytes;
    std::exception_ptr failure;
    try {
        bytes = co_await storage.download(bucket, path);
    } catch (...) {
        failure = std::current_exception();
    }
    // A missing page is an ordinary answer without a value, which lets fetchPage go on to the
    // fallback. Other failures are wrapped and thrown, so they end the fetch without a second try.
    if (failure) {
        if (isNotFound(failure))
            co_return std::nullopt;
        throw ExploreError::articleLoadError(failure);
    }
    // The decoder sets its error flag while decoding, so the flag is read afterwards. An empty
    // file decodes to empty text and counts as a page that was found.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw ExploreError::articleStringParseFailed();
    co_return std::optional<QString>(text);
}

QCoro::Task<std::vector<WebArticleMetadata>> ExploreRepositorySupabase::fetchFeatured()
{
    const auto query = supabase()
                           .from(QStringLiteral("articles"))
                           .select(articleColumns)
                           .eq(QStringLiteral("is_featured"), true);
    const backend::PostgrestResponse response = co_await query.execute();
    co_return decodeRows<WebArticleMetadata>(response.json(), QStringLiteral("WebArticleMetadata"));
}

QCoro::Task<std::vector<WebArticleMetadata>> ExploreRepositorySupabase::fetchLatest(int limit)
{
    // PostgreSQL by itself puts nulls first in a descending sort, which would let undated articles
    // use up the limit.
    const auto query = supabase()
                           .from(QStringLiteral("articles"))
                           .select(articleColumns)
                           .order(QStringLiteral("date"),
                               backend::OrderOptions { .ascending = false, .nullsFirst = false })
                           .limit(limit);
    const backend::PostgrestResponse response = co_await query.execute();
    co_return decodeRows<WebArticleMetadata>(response.json(), QStringLiteral("WebArticleMetadata"));
}

QCoro::Task<qint64> ExploreRepositorySupabase::fetchCount()
{
    // A head request brings back no rows, so the number comes from the count sent along with the
    // reply.
    const auto query = supabase()
                           .from(QStringLiteral("articles"))
                           .select(QStringLiteral("id"),
                               backend::SelectOptions { .head = true, .count = backend::CountOption::exact });
    const backend::PostgrestResponse response = co_await query.execute();
    // A reply that carries no count gives 0, the same as an empty table.
    co_return response.count.value_or(0);
}

} // namespace tarnwick
