/*
 * Compile-time checks on which attributes a type must offer before a conversion template accepts
 * it. Each concept asks for a DomainConversion through DomainConvertible, then tests members on a
 * const value, so matching types need no common base class. The test is convertible_to, not
 * same_as: a plain QString member meets an optional QString requirement, while an optional bool
 * fails where bool is asked, because its conversion is explicit.
 */
#pragma once

#include "TarnwickInfrastructure/Store/DomainConvertible.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <concepts>
#include <optional>

// What a conversion may read of each stored kind. A conversion written against one of these works
// for the entity class and for any stand-in with the same attributes.

namespace tarnwick {

// The DomainConversion specialisation must be declared before the concept is first tested on a
// type, since the answer for one type may not change later in the program.
template <typename M>
concept AppGroupModel = DomainConvertible<M> && requires(const M& m)
{
    {
        m.appsJSON
        } -> std::convertible_to<std::optional<QByteArray>>;
    {
        m.blocksWebsites
        } -> std::convertible_to<bool>;
    {
        m.blockType
        } -> std::convertible_to<std::optional<QString>>;
    {
        m.createdAt
        } -> std::convertible_to<std::optional<QDateTime>>;
    {
        m.id
        } -> std::convertible_to<std::optional<QUuid>>;
    {
        m.name
        } -> std::convertible_to<std::optional<QString>>;
    {
        m.updatedAt
        } -> std::convertible_to<std::optional<QDateTime>>;
    {
        m.websitesJSON
        } -> std::convertible_to<std::optional<QString>>;
};

// Both minute counts are asked for as plain qint32, so an optional member does not match and a
// conversion has no absent case to handle for them. A wider integer would match and be narrowed.
template <typename M>
concept ScheduleModel = DomainConvertible<M> && requires(const M& m)
{
    {
        m.createdAt
        } -> std::convertible_to<std::optional<QDateTime>>;
    {
        m.durationMinutes
        } -> std::convertible_to<qint32>;
    {
        m.groupId
        } -> std::convertible_to<std::optional<QUuid>>;
    {
        m.id
        } -> std::convertible_to<std::optional<QUuid>>;
    {
        m.isActive
        } -> std::convertible_to<bool>;
    {
        m.lastStartedOccurrence
        } -> std::convertible_to<std::optional<QDateTime>>;
    {
        m.startMinute
        } -> std::convertible_to<qint32>;
    {
        m.weekdaysJSON
        } -> std::convertible_to<std::optional<QString>>;
};

// goalMinutes may be absent while knocks may not, so only the goal needs a test before use. App
// lists are bytes but website lists are text, and a conversion must treat them differently.
template <typename M>
concept SessionModel = DomainConvertible<M> && requires(const M& m)
{
    {
        m.allowedAppsJSON
        } -> std::convertible_to<std::optional<QByteArray>>;
    {
        m.allowedWebsitesJSON
        } -> std::convertible_to<std::optional<QString>>;
    {
        m.appsJSON
        } -> std::convertible_to<std::optional<QByteArray>>;
    {
        m.blocksWebsites
        } -> std::convertible_to<bool>;
    {
        m.blockType
        } -> std::convertible_to<std::optional<QString>>;
    {
        m.endTime
        } -> std::convertible_to<std::optional<QDateTime>>;
    {
        m.goalMinutes
        } -> std::convertible_to<std::optional<qint64>>;
    {
        m.groupId
        } -> std::convertible_to<std::optional<QUuid>>;
    {
        m.groupName
        } -> std::convertible_to<std::optional<QString>>;
    {
        m.historySynced
        } -> std::convertible_to<bool>;
    {
        m.id
        } -> std::convertible_to<std::optional<QUuid>>;
    {
        m.isDiscarded
        } -> std::convertible_to<bool>;
    {
        m.isStrict
        } -> std::convertible_to<bool>;
    {
        m.knocks
        } -> std::convertible_to<qint32>;
    {
        m.outcome
        } -> std::convertible_to<std::optional<QString>>;
    {
        m.scheduleId
        } -> std::convertible_to<std::optional<QUuid>>;
    {
        m.startTime
        } -> std::convertible_to<std::optional<QDateTime>>;
    {
        m.websitesJSON
        } -> std::convertible_to<std::optional<QString>>;
};

// Only stateJSON is promised here; a conversion that also reads id or updatedAt is relying on more
// than this concept checks.
template <typename M>
concept BerryBushModel = DomainConvertible<M> && requires(const M& m)
{
    {
        m.stateJSON
        } -> std::convertible_to<std::optional<QByteArray>>;
};

// Asks for the same member as BerryBushModel, so one type can satisfy both and the concepts alone
// cannot tell them apart.
template <typename M>
concept TimeLimitsModel = DomainConvertible<M> && requires(const M& m)
{
    {
        m.stateJSON
        } -> std::convertible_to<std::optional<QByteArray>>;
};

} // namespace tarnwick
