/*
 * Translates activity categories to a UUID, an integer id and a display name, and back from the
 * first two. It all rests on one constant table in which a category's enum value is its row
 * number, so the table and the enum must keep the same order. Lookups by UUID text, UUID or
 * integer return nothing for an unknown value; the parse functions wrap them and throw
 * AppDecodingError instead, for callers that cannot go on without a category.
 */
#include "TarnwickCore/SessionActivityCategory.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Uuid.h"

#include <QHash>
#include <array>

namespace tarnwick {
namespace {

struct ActivityCategoryEntry
{
    SessionActivityCategory category;
    // Plain text lets the table be a compile-time constant; uuidOf() parses it on each call,
    // categoryByUuid() once for its map.
    const char* uuid;
    const char* key;
    const char* english;
};

// In declaration order: the position plus one is the integer id.
constexpr std::array<ActivityCategoryEntry, 7> activityCategoryEntries { {
    { SessionActivityCategory::creativity, "054b1ec8-b460-470c-94a2-f9158480cc1b",
        "activityCategory.creativity", "Creativity" },
    { SessionActivityCategory::exercise, "fbe208a4-a78c-4884-956a-8700e82d8950", "activityCategory.exercise",
        "Exercise" },
    { SessionActivityCategory::meditation, "f39c3df8-7d99-4d8a-a257-e3ed9c656c05",
        "activityCategory.meditation", "Meditation" },
    { SessionActivityCategory::reading, "d1cb5354-ca14-4659-a9bb-b2fa48c268ec", "activityCategory.reading",
        "Reading" },
    { SessionActivityCategory::sleeping, "ff1c64d3-31b1-47a9-9a5a-ae5012a54159", "activityCategory.sleeping",
        "Sleeping" },
    { SessionActivityCategory::productivity, "0ea95136-d0ad-438c-8542-beeda6645b14",
        "activityCategory.productivity", "Productivity" },
    { SessionActivityCategory::social, "e9959a42-ed03-4e68-b196-64a78ceefcb7", "activityCategory.social",
        "Social" },
} };

const ActivityCategoryEntry& entryOf(SessionActivityCategory category)
{
    // Takes the row by position, without a search, so a category added to the enum needs its row
    // at the same place. A row out of order would give a category another one's UUID and name.
    return activityCategoryEntries[std::size_t(category)];
}

const QHash<QUuid, SessionActivityCategory>& categoryByUuid()
{
    // Built on the first call and then only read. The keys are parsed UUIDs, so lookups do not
    // depend on how an id was spelled as text.
    static const QHash<QUuid, SessionActivityCategory> map = [] {
        QHash<QUuid, SessionActivityCategory> result;
        for (const ActivityCategoryEntry& entry : activityCategoryEntries)
            result.insert(QUuid::fromString(QLatin1String(entry.uuid)), entry.category);
        return result;
    }();
    return map;
}

QString model()
{
    return QStringLiteral("SessionActivityCategory");
}

} // namespace

const std::vector<SessionActivityCategory>& allSessionActivityCategories()
{
    static const std::vector<SessionActivityCategory> all = [] {
        std::vector<SessionActivityCategory> result;
        for (const ActivityCategoryEntry& entry : activityCategoryEntries)
            result.push_back(entry.category);
        return result;
    }();
    return all;
}

QUuid uuidOf(SessionActivityCategory category)
{
    return QUuid::fromString(QLatin1String(entryOf(category).uuid));
}

QString toString(SessionActivityCategory category)
{
    // Formats the parsed UUID instead of returning the table's text, so the spelling is the one
    // uuidString() gives elsewhere.
    return uuidString(uuidOf(category));
}

int intId(SessionActivityCategory category)
{
    // The inverse of sessionActivityCategoryFromIntId(), which subtracts the one again; change
    // both together.
    return int(category) + 1;
}

QString localizedName(SessionActivityCategory category)
{
    const ActivityCategoryEntry& entry = entryOf(category);
    // Looked up on each call, so the name follows the current language; a caller that keeps the
    // result must ask again after a change.
    return localized("Core", entry.key, entry.english);
}

std::optional<SessionActivityCategory> sessionActivityCategoryFromString(const QString& raw)
{
    // Text that is no UUID and a UUID that belongs to no category both end as nothing, so the
    // caller cannot tell them apart.
    const auto id = parseUuid(raw);
    if (!id)
        return std::nullopt;
    return sessionActivityCategoryFromUuid(*id);
}

std::optional<SessionActivityCategory> sessionActivityCategoryFromIntId(qint64 id)
{
    // Tested on the full 64-bit value before the cast, so zero, negative and oversized ids do not
    // reach the array. With seven rows, 1 gives creativity, 5 gives sleeping (row 4), 7 gives
    // social and 8 gives nothing.
    if (id < 1 || id > qint64(activityCategoryEntries.size()))
        return std::nullopt;
    return activityCategoryEntries[std::size_t(id - 1)].category;
}

std::optional<SessionActivityCategory> sessionActivityCategoryFromUuid(const QUuid& id)
{
    const auto& map = categoryByUuid();
    const auto it = map.constFind(id);
    if (it == map.constEnd())
        return std::nullopt;
    return it.value();
}

SessionActivityCategory parseSessionActivityCategoryIntId(qint64 id)
{
    if (const auto category = sessionActivityCategoryFromIntId(id))
        return *category;
    // The error carries the rejected id, so the unknown value can be seen where it is caught.
    throw AppDecodingError::intParseFailed(model(), QStringLiteral("category (int)"), id);
}

SessionActivityCategory parseSessionActivityCategoryUuid(const QUuid& id)
{
    if (const auto category = sessionActivityCategoryFromUuid(id))
        return *category;
    throw AppDecodingError::uuidParseFailed(model(), QStringLiteral("category (uuid)"), uuidString(id));
}

} // namespace tarnwick
