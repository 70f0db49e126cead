/*
 * Holds the client that derived repositories reach through supabase(), and turns the absence of a
 * current user into an exception instead of an empty id.
 */
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

#include "TarnwickAuth/AuthError.h"

namespace tarnwick {

SupabaseRepository::SupabaseRepository(std::shared_ptr<backend::BackendClient> supabase)
    : m_supabase(std::move(supabase))
{ }

SupabaseRepository::~SupabaseRepository() = default;

QUuid SupabaseRepository::currentUserId() const
{
    const auto user = m_supabase->auth().currentUser();
    if (!user)
        throw AuthError::unauthenticated();
    return user->id;
}

} // namespace tarnwick
