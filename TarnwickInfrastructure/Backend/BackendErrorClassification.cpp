/*
 * Decides whether a failed backend call may succeed if repeated, by rethrowing the stored
 * exception and judging it by type. HTTP-like errors are judged by status and database errors by
 * their code; an unknown type counts as lasting.
 */
#include "TarnwickInfrastructure/Backend/BackendErrorClassification.h"

#include "BackendClient/BackendErrors.h"

#include <QSet>
#include <QString>

namespace tarnwick {

bool isTransientHttpStatus(int status)
{
    return status == 408 || status == 429 || (status >= 500 && status <= 599);
}

bool isTransientBackendError(const std::exception_ptr& error)
{
    // Rethrowing a null pointer is undefined behaviour, so no error is answered here.
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const UrlLoadingError&) {
        return true;
    } catch (const backend::HttpError& httpError) {
        return isTransientHttpStatus(httpError.statusCode());
    } catch (const backend::AuthApiError& apiError) {
        return isTransientHttpStatus(apiError.statusCode());
    } catch (const backend::FunctionsHttpError& functionsError) {
        return isTransientHttpStatus(functionsError.statusCode());
    } catch (const backend::PostgrestError& restError) {
        // Built once, thread-safely, on first use.
        static const QSet<QString> transientCodes {
            QStringLiteral("PGRST000"),
            QStringLiteral("PGRST001"),
            QStringLiteral("PGRST002"),
            QStringLiteral("PGRST003"),
            QStringLiteral("57014"),
            QStringLiteral("53300"),
        };
        // The code alone decides, so an error without one is not transient.
        return restError.code() && transientCodes.contains(*restError.code());
    } catch (...) {
        return false;
    }
}

} // namespace tarnwick
