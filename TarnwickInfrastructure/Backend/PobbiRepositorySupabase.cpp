/*
 * Checks for a session, calls the edge function and turns its name and value into a cookie,
 * reducing each failure after the check to one server error.
 */
#include "TarnwickInfrastructure/Backend/PobbiRepositorySupabase.h"

#include "TarnwickCore/Json.h"
#include "TarnwickExplore/PobbiSessionError.h"

namespace tarnwick {

PobbiSessionResponseDto PobbiSessionResponseDto::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("PobbiSessionResponseDto"));
    return PobbiSessionResponseDto { reader.string(QStringLiteral("name")),
        reader.string(QStringLiteral("value")) };
}

PobbiRepositorySupabase::PobbiRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase)
    : SupabaseRepository(std::move(supabase))
{ }

QCoro::Task<PobbiSessionCookie> PobbiRepositorySupabase::mintSession()
{
    backend::BackendClient& client = supabase();
    // Checked first, so a missing sign-in is told apart from a failed call.
    if (!client.auth().currentSession())
        throw PobbiSessionError::notAuthenticated();
    const backend::FunctionsClient functions = client.functions();
    // Stays empty if the call or the decoding throws; the error below is then raised outside the
    // handler, without the original exception.
    std::optional<PobbiSessionResponseDto> reply;
    try {
        const backend::FunctionResponse response = co_await functions.invoke(QStringLiteral("pobbi-session"));
        reply = PobbiSessionResponseDto::fromJson(response.jsonObject());
    } catch (...) { }
    if (!reply)
        throw PobbiSessionError::serverError();
    co_return PobbiSessionCookie { reply->name, reply->value };
}

} // namespace tarnwick
