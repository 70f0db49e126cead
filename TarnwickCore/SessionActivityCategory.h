#pragma once

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace tarnwick {

// What the user does during a session. Travels as an integer id (1-7, declaration order) and is
// identified by a fixed UUID, whose upper-case text is its raw value.
enum class SessionActivityCategory
{
    creativity,
    exercise,
    meditation,
    reading,
    sleeping,
    productivity,
    social
};

const std::vector<SessionActivityCategory>& allSessionActivityCategories();

QUuid uuidOf(SessionActivityCategory category);
// The raw value: the UUID in upper-case hyphenated form.
QString toString(SessionActivityCategory category);
int intId(SessionActivityCategory category);
QString localizedName(SessionActivityCategory category);

// Any text naming one of the categories' UUIDs, in either letter case; anything else gives nothing.
std::optional<SessionActivityCategory> sessionActivityCategoryFromString(const QString& raw);
std::optional<SessionActivityCategory> sessionActivityCategoryFromIntId(qint64 id);
std::optional<SessionActivityCategory> sessionActivityCategoryFromUuid(const QUuid& id);
// Raise AppDecodingError (intParseFailed / uuidParseFailed) for ids no category has.
SessionActivityCategory parseSessionActivityCategoryIntId(qint64 id);
SessionActivityCategory parseSessionActivityCategoryUuid(const QUuid& id);

} // namespace tarnwick
