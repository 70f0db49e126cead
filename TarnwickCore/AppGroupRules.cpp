/*
 * Checks group names for length and clashes, and reduces typed text to a host name that can be
 * validated. No state is kept between calls. A domain goes through normalizedDomain before
 * isValidDomain, because the pattern accepts neither capitals nor a scheme, path or surrounding
 * spaces.
 */
#include "TarnwickCore/AppGroupRules.h"

#include "TarnwickCore/Graphemes.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QRegularExpression>

namespace tarnwick::AppGroupRules {

bool isValidNameLength(const QString& name)
{
    return !name.isEmpty() && graphemeCount(name) <= maxNameLength;
}

bool containsName(const QStringList& names, const QString& name)
{
    const QString wanted = name.trimmed();
    for (const QString& candidate : names) {
        if (candidate.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isNameTaken(
    const QString& name, const std::optional<QString>& currentName, const QStringList& existingNames)
{
    if (currentName && name == *currentName)
        return false;
    return containsName(existingNames, name) || containsName(PresetAppGroup::reservedNames(), name);
}

QString normalizedDomain(const QString& text)
{
    QString domain = text.trimmed().toLower();
    for (const QLatin1String prefix :
        { QLatin1String("https://"), QLatin1String("http://"), QLatin1String("www.") }) {
        if (domain.startsWith(prefix))
            domain.remove(0, prefix.size());
    }
    const qsizetype slash = domain.indexOf(u'/');
    if (slash >= 0)
        domain.truncate(slash);
    return domain;
}

// A label before the last has at most 63 characters: one, up to 61 inner ones, and one more.
bool isValidDomain(const QString& text)
{
    // \A and \z anchor the whole text: "$" alone would also accept a trailing line break.
    static const QRegularExpression pattern(
        QStringLiteral("\\A([a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?\\.)+[a-z]{2,}\\z"));
    return pattern.match(text).hasMatch();
}

} // namespace tarnwick::AppGroupRules
