/*
 * Builds the popups the main window shows and hands back the error that some of them carry.
 * Equality rests on the identity text alone, so the factories differ mainly in how they form it:
 * the bare route, or the route joined to a key.
 */
#include "TarnwickApp/Shell/AppPopup.h"

#include "TarnwickCore/Uuid.h"

namespace tarnwick {

AppPopup AppPopup::make(QString route, QString analyticsName, SharedPayload payload)
{
    // Copied before route is moved into the new popup on the next line.
    QString id = route;
    return AppPopup(std::move(route), std::move(id), std::move(analyticsName), std::move(payload));
}

AppPopup AppPopup::keyed(QString route, const QString& key, QString analyticsName, SharedPayload payload)
{
    // With route "lock" and the key keyOf gives for no record, the identity is "lock-new".
    QString id = route + QLatin1Char('-') + key;
    return AppPopup(std::move(route), std::move(id), std::move(analyticsName), std::move(payload));
}

QString AppPopup::keyOf(const std::optional<QUuid>& id)
{
    return id ? uuidString(*id) : QStringLiteral("new");
}

AppPopup AppPopup::errorSheet(std::exception_ptr error)
{
    // The error is no part of the identity, so two sheets with different errors compare equal.
    return make(errorSheetRoute, QStringLiteral("error"), SharedPayload::of(std::move(error)));
}

AppPopup AppPopup::errorFullScreen(std::exception_ptr error)
{
    return make(errorFullScreenRoute, QStringLiteral("error"), SharedPayload::of(std::move(error)));
}

std::exception_ptr AppPopup::error() const
{
    const std::exception_ptr* error = payload<std::exception_ptr>();
    return error ? *error : std::exception_ptr();
}

} // namespace tarnwick
