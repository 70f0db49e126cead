/*
 * Converts a whole snapshot to and from JSON, with each nested type handling its own part. Metrics
 * become an object keyed by metric name, while unlocks and completions become arrays that keep
 * their order.
 */
#include "TarnwickCore/AchievementSnapshot.h"

#include "TarnwickCore/Json.h"

#include <QJsonArray>

namespace tarnwick {

const AchievementSnapshot& AchievementSnapshot::empty()
{
    // Built on the first call and shared by all callers for the rest of the run, so the returned
    // reference can be kept.
    static const AchievementSnapshot snapshot;
    return snapshot;
}

QJsonObject AchievementSnapshot::toJson() const
{
    QJsonObject metricObject;
    for (auto it = metrics.constBegin(); it != metrics.constEnd(); ++it)
        metricObject.insert(it.key(), it.value());
    QJsonArray unlockArray;
    for (const AchievementUnlock& unlock : unlocks)
        unlockArray.append(unlock.toJson());
    QJsonArray completionArray;
    for (const AchievementGroupCompletion& completion : groupCompletions)
        completionArray.append(completion.toJson());
    return QJsonObject { { QStringLiteral("catalog"), catalog.toJson() },
        { QStringLiteral("metrics"), metricObject }, { QStringLiteral("unlocks"), unlockArray },
        { QStringLiteral("groupCompletions"), completionArray } };
}

AchievementSnapshot AchievementSnapshot::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("AchievementSnapshot"));
    AchievementSnapshot snapshot;
    snapshot.catalog = AchievementCatalog::fromJson(reader.objectValue(QStringLiteral("catalog")));
    const QJsonObject metricObject = reader.objectValue(QStringLiteral("metrics"));
    for (auto it = metricObject.constBegin(); it != metricObject.constEnd(); ++it) {
        // JsonReader reads by key from an object, so each entry is wrapped in an object of its
        // own. A metric "x" with value 5 becomes { "x": 5 } and is read as the integer under "x".
        const JsonReader metric(
            QJsonObject { { it.key(), it.value() } }, QStringLiteral("AchievementSnapshot"));
        snapshot.metrics.insert(it.key(), metric.integer(it.key(), QStringLiteral("metrics")));
    }
    for (const QJsonValue& unlock : reader.array(QStringLiteral("unlocks"))) {
        // toObject would turn a number or string into an empty object, so other kinds of element
        // are reported here with their text.
        if (!unlock.isObject())
            reader.failInvalid(QStringLiteral("unlocks"), jsonText(unlock));
        snapshot.unlocks.push_back(AchievementUnlock::fromJson(unlock.toObject()));
    }
    for (const QJsonValue& completion : reader.array(QStringLiteral("groupCompletions"))) {
        if (!completion.isObject())
            reader.failInvalid(QStringLiteral("groupCompletions"), jsonText(completion));
        // Repeated completions are kept as they come; groupStatuses and unlockedKeys collapse them
        // by using sets.
        snapshot.groupCompletions.push_back(AchievementGroupCompletion::fromJson(completion.toObject()));
    }
    return snapshot;
}

} // namespace tarnwick
