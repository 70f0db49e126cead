/*
 * Translates reward status texts to and from kinds, and works out when a reward expires. The
 * delivery's own expiry takes precedence; otherwise a delivered reward's end is counted in days
 * from its delivery or grant. isExpired rests wholly on that date.
 */
#include "TarnwickCore/UserReward.h"

namespace tarnwick {

namespace {

QString rawValueOf(UserReward::Status::Kind kind)
{
    using Kind = UserReward::Status::Kind;
    switch (kind) {
    case Kind::pending:
        return QStringLiteral("pending");
    case Kind::awaitingFulfilment:
        return QStringLiteral("awaiting_fulfilment");
    case Kind::delivered:
        return QStringLiteral("delivered");
    case Kind::failed:
        return QStringLiteral("failed");
    case Kind::cancelled:
        return QStringLiteral("cancelled");
    case Kind::other:
        break;
    }
    // Kind::other has no text of its own, so Status::of gives it an empty one.
    return {};
}

} // namespace

UserReward::Status UserReward::Status::of(Kind kind)
{
    return Status(kind, rawValueOf(kind));
}

// Matching is exact and includes case. An unknown text is kept as raw under Kind::other, so it is
// not lost.
UserReward::Status UserReward::Status::parse(const QString& raw)
{
    for (Kind kind :
        { Kind::pending, Kind::awaitingFulfilment, Kind::delivered, Kind::failed, Kind::cancelled }) {
        if (rawValueOf(kind) == raw)
            return of(kind);
    }
    return Status(Kind::other, raw);
}

std::optional<QDateTime> UserReward::expiryDate() const
{
    // Once a delivery exists, the day count below is not used.
    if (delivery)
        return delivery->expiresAt;
    if (!expiresAfterDays || status.rawValue() != u"delivered")
        return std::nullopt;
    const QDateTime start = deliveredAt.value_or(grantedAt);
    if (!start.isValid())
        return std::nullopt;
    // QDate's day arithmetic wraps around for counts this large (an expiry in 1969): a validity of
    // more than the calendar holds has no end date.
    constexpr qint64 maxValidityDays = 3'000'000; // about 8,000 years
    // Must run before addDays, whose result could wrap to a date that still looks valid.
    if (*expiresAfterDays < -maxValidityDays || *expiresAfterDays > maxValidityDays)
        return std::nullopt;
    // Days are added in local time, so the end keeps the same clock time across a daylight saving
    // change, where one day may last 23 or 25 hours.
    const QDateTime end = start.toLocalTime().addDays(*expiresAfterDays);
    if (!end.isValid())
        return std::nullopt;
    return end.toUTC();
}

bool UserReward::isExpired(const QDateTime& at) const
{
    const auto expiry = expiryDate();
    // A reward is not yet expired at the exact expiry moment, and one without an expiry date never
    // is.
    return expiry && *expiry < at;
}

} // namespace tarnwick
