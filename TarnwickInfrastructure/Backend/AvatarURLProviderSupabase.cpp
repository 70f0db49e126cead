/*
 * Builds the address at which the backend renders a stored avatar as a square of the wanted size,
 * without making a request.
 */
#include "TarnwickInfrastructure/Backend/AvatarURLProviderSupabase.h"

#include <QUrlQuery>

namespace tarnwick {

AvatarURLProviderSupabase::AvatarURLProviderSupabase(SupabaseConfig config)
    : m_config(std::move(config))
    , m_bucketName(QStringLiteral("avatars"))
{ }

std::optional<QUrl> AvatarURLProviderSupabase::avatarURL(const QString& path, int size) const
{
    if (path.isEmpty() || !m_config.url.isValid())
        return std::nullopt;
    // Path, query and fragment of the configured address are replaced. "u1/a.png" at size 64 ends
    // in "/avatars/u1/a.png?width=64&height=64".
    QUrl url = m_config.url;
    // The path goes in as text: characters a path may not hold are percent-encoded, "%" included.
    url.setPath(
        QStringLiteral("/storage/v1/render/image/public/") + m_bucketName + u'/' + path, QUrl::DecodedMode);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("width"), QString::number(size));
    query.addQueryItem(QStringLiteral("height"), QString::number(size));
    url.setQuery(query);
    url.setFragment(QString());
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace tarnwick
