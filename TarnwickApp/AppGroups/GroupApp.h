#pragma once

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tarnwick {

// Text equality as the user sees it: canonically equivalent forms (a precomposed accented letter and
// the letter followed by a combining accent) are equal; letter case counts.
bool sameText(const QString& a, const QString& b);
// A hash that agrees with sameText.
size_t hashText(const QString& text, size_t seed = 0);
bool sameTexts(const QStringList& a, const QStringList& b);

// One application of an app group; identified by its bundle identifier.
struct GroupApp
{
    QString bundleID;
    QString name; // the display name found when the app was chosen

    // {"bundleID": ..., "name": ...}; both required, unknown keys ignored. Raises AppDecodingError.
    static GroupApp fromJson(const QJsonValue& json);
    QJsonObject toJson() const;

    static QList<GroupApp> listFromJson(const QJsonValue& json);
    static QJsonArray listToJson(const QList<GroupApp>& apps);

    friend bool operator==(const GroupApp& a, const GroupApp& b)
    {
        return sameText(a.bundleID, b.bundleID) && sameText(a.name, b.name);
    }
};

size_t qHash(const GroupApp& app, size_t seed = 0);

} // namespace tarnwick
