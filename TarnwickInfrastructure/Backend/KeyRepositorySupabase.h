#pragma once

#include "TarnwickCore/KeyRepository.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

namespace tarnwick {

// The signed-in user's NFC cards from "registerable_devices", each with its design's name and the
// public address of the design's picture in the bucket "app-content".
class KeyRepositorySupabase final : public SupabaseRepository, public KeyRepository
{
public:
    explicit KeyRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase);

    QCoro::Task<std::vector<RegisteredKey>> fetchKeys() override;
};

} // namespace tarnwick
