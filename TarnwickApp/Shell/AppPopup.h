#pragma once

#include "TarnwickApp/Shell/SharedPayload.h"

#include <QLatin1String>
#include <QString>
#include <QUuid>
#include <exception>
#include <optional>

namespace tarnwick {

// One modal popup of the main window: the route that builds its screen, its identity text, the screen
// name analytics hears, and an opaque payload that only the feature owning the route reads. Immutable;
// two popups are equal exactly when their identity texts are equal, whatever else they carry.
//
// Each feature makes its own popups (see the `...Popups` helpers in the feature folders); the error
// popups are the shell's own.
class AppPopup
{
public:
    static constexpr QLatin1String errorSheetRoute { "error-sheet" };
    static constexpr QLatin1String errorFullScreenRoute { "error-fullscreen" };

    // A popup whose identity text is its route id.
    static AppPopup make(QString route, QString analyticsName, SharedPayload payload = {});
    // A popup of one record: its identity text is "<route>-<key>".
    static AppPopup keyed(
        QString route, const QString& key, QString analyticsName, SharedPayload payload = {});
    // The key of an optional record: its upper-case UUID, or "new".
    static QString keyOf(const std::optional<QUuid>& id);

    static AppPopup errorSheet(std::exception_ptr error);
    static AppPopup errorFullScreen(std::exception_ptr error);

    // The registered route that builds the popup's screen.
    const QString& route() const { return m_route; }
    // The identity text: the route and, for a payload, its key (an upper-case UUID, "new", a code or a
    // confirmation's own id).
    const QString& id() const { return m_id; }
    // The snake_case screen name the popup is reported under.
    const QString& analyticsName() const { return m_analyticsName; }
    // Only the full-screen error covers the whole window; everything else is a sheet.
    bool isFullScreen() const { return m_route == errorFullScreenRoute; }
    bool isError() const { return m_route == errorSheetRoute || isFullScreen(); }

    // The payload when it is a T; null otherwise.
    template <typename T> const T* payload() const { return m_payload.get<T>(); }
    // The error an error popup shows; null for every other popup.
    std::exception_ptr error() const;

    friend bool operator==(const AppPopup& a, const AppPopup& b) { return a.m_id == b.m_id; }

private:
    AppPopup(QString route, QString id, QString analyticsName, SharedPayload payload)
        : m_route(std::move(route))
        , m_id(std::move(id))
        , m_analyticsName(std::move(analyticsName))
        , m_payload(std::move(payload))
    { }

    QString m_route;
    QString m_id;
    QString m_analyticsName;
    SharedPayload m_payload;
};

} // namespace tarnwick
