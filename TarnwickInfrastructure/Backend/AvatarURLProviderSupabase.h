#pragma once

#include "TarnwickCore/AvatarURLProvider.h"
#include "TarnwickInfrastructure/Backend/SupabaseConfig.h"

namespace tarnwick {

// Addresses of the backend's image rendering for the public "avatars" bucket.
class AvatarURLProviderSupabase final : public AvatarURLProvider
{
public:
    explicit AvatarURLProviderSupabase(SupabaseConfig config);

    std::optional<QUrl> avatarURL(const QString& path, int size) const override;

    const SupabaseConfig& config() const { return m_config; }
    const QString& bucketName() const { return m_bucketName; }

private:
    SupabaseConfig m_config;
    QString m_bucketName;
};

} // namespace tarnwick
