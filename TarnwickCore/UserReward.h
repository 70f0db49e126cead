#pragma once

#include "TarnwickCore/AchievementText.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

namespace tarnwick {

// A reward granted to the user, with its fulfilment state. Built field by field by the backend
// reward repository; it has no serialised form of its own.
struct UserReward
{
    // What the reward was granted for.
    struct Source
    {
        enum class Kind
        {
            achievement,
            achievementGroup,
            challengeStreak,
            gift,
            other
        };

        Kind kind = Kind::gift;
        QString id; // achievement: the achievement id; achievementGroup: the group id; other: the source text
        std::optional<qint64> tier; // achievement only
        std::optional<qint64> weeks; // challengeStreak only

        static Source achievement(QString id, std::optional<qint64> tier)
        {
            return { Kind::achievement, std::move(id), tier, {} };
        }
        static Source achievementGroup(QString id)
        {
            return { Kind::achievementGroup, std::move(id), {}, {} };
        }
        static Source challengeStreak(std::optional<qint64> weeks)
        {
            return { Kind::challengeStreak, {}, {}, weeks };
        }
        static Source gift() { return { Kind::gift, {}, {}, {} }; }
        static Source other(QString text) { return { Kind::other, std::move(text), {}, {} }; }

        bool operator==(const Source&) const = default;
    };

    // Fulfilment state; a text outside the known values is kept as `other`. Two statuses are equal when
    // their raw values are, so `other` holding "delivered" equals `delivered`.
    class Status
    {
    public:
        enum class Kind
        {
            pending,
            awaitingFulfilment,
            delivered,
            failed,
            cancelled,
            other
        };

        // Exact, case-sensitive match of a known raw value; any other text (the empty one too) is `other`.
        static Status parse(const QString& raw);
        static Status of(Kind kind);

        Kind kind() const { return m_kind; }
        const QString& rawValue() const { return m_raw; }
        bool operator==(const Status& other) const { return m_raw == other.m_raw; }

    private:
        Status(Kind kind, QString raw)
            : m_kind(kind)
            , m_raw(std::move(raw))
        { }
        Kind m_kind;
        QString m_raw;
    };

    struct Delivery
    {
        std::optional<QDateTime> expiresAt;
        bool operator==(const Delivery&) const = default;
    };

    QUuid id;
    Source source;
    Status status = Status::of(Status::Kind::pending);
    QDateTime grantedAt;
    std::optional<QDateTime> deliveredAt;
    std::optional<Delivery> delivery;
    QString type;
    std::optional<AchievementText> title;
    std::optional<AchievementText> description;
    std::optional<AchievementText> redeemInstructions;
    std::optional<QUrl> imageURL;
    std::optional<double> valueAmount;
    std::optional<QString> valueCurrency;
    std::optional<QUrl> termsURL;
    std::optional<qint64> expiresAfterDays;

    bool isPobbiPack() const { return type == u"pobbi_pack"; }
    // The delivery's expiry when a delivery exists; otherwise, for a delivered reward with a validity in
    // days, that many calendar days after delivery (or grant) in local time.
    std::optional<QDateTime> expiryDate() const;
    // Strictly after the expiry.
    bool isExpired(const QDateTime& at) const;

    bool operator==(const UserReward&) const = default;
};

} // namespace tarnwick
