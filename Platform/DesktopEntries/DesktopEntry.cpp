/*
 * Parses desktop entry text into groups of keys and values, and answers typed lookups in the main
 * group. One routine serves both modes: strict stops at the first problem and names its line,
 * tolerant drops the bad line and goes on. Values are stored still escaped; string() unescapes
 * them on lookup, and the locale and boolean lookups build on it.
 */
#include "Platform/DesktopEntries/DesktopEntry.h"

#include <QStringDecoder>
#include <QStringList>

namespace tarnwick::platform {

namespace {

const QString kMainGroup = QStringLiteral("Desktop Entry");

bool isKeyChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
}

bool isLocaleChar(QChar c)
{
    return isKeyChar(c) || c == u'_' || c == u'.' || c == u'@';
}

// Accepts a plain name or a name with a locale in brackets: "Name" and "Name[de_DE]" pass, while
// "Name[]", "Name[de" and "My Name" do not.
bool isValidKey(QStringView key)
{
    const qsizetype open = key.indexOf(u'[');
    const QStringView name = open < 0 ? key : key.left(open);
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isKeyChar))
        return false;
    if (open < 0)
        return true;
    if (!key.endsWith(u']'))
        return false;
    // Takes off the name and both brackets: in "Name[de]" the bracket is at 4 and the size is 8,
    // so 2 characters from position 5 give "de".
    const QStringView locale = key.mid(open + 1, key.size() - open - 2);
    return !locale.isEmpty() && std::all_of(locale.begin(), locale.end(), isLocaleChar);
}

bool isValidGroupName(QStringView name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'[' && c != u']';
    });
}

// An escape it does not know keeps its backslash, and so does a backslash at the very end: "a\sb"
// becomes "a b", while "a\qb" stays as it is.
QString unescape(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            out += u' ';
            break;
        case 'n':
            out += u'\n';
            break;
        case 't':
            out += u'\t';
            break;
        case 'r':
            out += u'\r';
            break;
        case '\\':
            out += u'\\';
            break;
        default:
            out += u'\\';
            out += next;
        }
    }
    return out;
}

// The locale keys to try, most specific first, from a name "lang_COUNTRY.ENCODING@MODIFIER".
QStringList localeCandidates(const QString& localeName)
{
    // The parts are cut off from the right, modifier first, and the encoding is dropped.
    // "sr_RS.UTF-8@latin" gives sr_RS@latin, sr_RS, sr@latin and sr.
    QString name = localeName;
    QString modifier;
    if (const qsizetype at = name.indexOf(u'@'); at >= 0) {
        modifier = name.mid(at + 1);
        name.truncate(at);
    }
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    QString country;
    if (const qsizetype underscore = name.indexOf(u'_'); underscore >= 0) {
        country = name.mid(underscore + 1);
        name.truncate(underscore);
    }
    const QString& lang = name;
    QStringList candidates;
    // These names stand for no language, so the lookup goes straight to the key without a locale.
    if (lang.isEmpty() || lang == QLatin1String("C") || lang == QLatin1String("POSIX"))
        return candidates;
    if (!country.isEmpty() && !modifier.isEmpty())
        candidates << lang + u'_' + country + u'@' + modifier;
    if (!country.isEmpty())
        candidates << lang + u'_' + country;
    if (!modifier.isEmpty())
        candidates << lang + u'@' + modifier;
    candidates << lang;
    return candidates;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::parse(const QByteArray& text, QString* problem)
{
    return read(text, Reading::strict, problem);
}

DesktopEntry DesktopEntry::parseTolerant(const QByteArray& text)
{
    // Reading in tolerant mode always gives a value, as each failing return in read() is taken in
    // strict mode only.
    return *read(text, Reading::tolerant, nullptr);
}

std::optional<DesktopEntry> DesktopEntry::read(const QByteArray& text, Reading reading, QString* problem)
{
    const bool strict = reading == Reading::strict;
    const auto fail = [problem](QString what, qsizetype line) -> std::optional<DesktopEntry> {
        if (problem)
            *problem = line > 0 ? QStringLiteral("line %1: %2").arg(QString::number(line), what) : what;
        return std::nullopt;
    };

    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(text);
    if (strict && decoder.hasError())
        return fail(QStringLiteral("not UTF-8"), 0);

    DesktopEntry entry;
    QHash<QString, QString>* group = nullptr;
    qsizetype number = 0;
    for (QStringView line : QStringView(decoded).split(u'\n')) {
        // Counted before blank lines and comments are skipped, so that the number matches the
        // text.
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Strict reading leaves blanks at the start of a line, so an indented group header is not
        // taken for a header and fails as a key line.
        if (!strict)
            line = line.trimmed();
        if (const QStringView bare = line.trimmed(); bare.isEmpty() || bare.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const QStringView name = line.mid(1, line.size() - 2);
            const bool wellFormed = line.endsWith(u']') && isValidGroupName(name);
            if (!strict) {
                // A repeated group adds to the one already there. After a bad header the pointer
                // is null, so the keys below it are dropped until the next good header.
                group = wellFormed ? &entry.m_groups[name.toString()] : nullptr;
                continue;
            }
            if (!wellFormed)
                return fail(QStringLiteral("bad group header"), number);
            if (!group && name != kMainGroup)
                return fail(QStringLiteral("the first group is not \"Desktop Entry\""), number);
            if (entry.m_groups.contains(name.toString()))
                return fail(QStringLiteral("group repeated"), number);
            // The pointer is taken anew at each header because an insertion may move the groups in
            // the hash; no group is added while it is in use.
            group = &entry.m_groups[name.toString()];
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QString key = equals < 0 ? QString() : line.left(equals).trimmed().toString();
        // The order matters: a missing group is caught before the group is asked for a repeated
        // key. In tolerant mode the first value of a repeated key stays.
        QString what;
        if (equals < 0)
            what = QStringLiteral("neither a group, a comment nor a key");
        else if (!isValidKey(key))
            what = QStringLiteral("bad key");
        else if (!group)
            what = QStringLiteral("key before the first group");
        else if (group->contains(key))
            what = QStringLiteral("key repeated");
        if (!what.isEmpty()) {
            if (strict)
                return fail(what, number);
            continue;
        }
        // Only the first equals sign separates, so "Exec=a=b" stores "a=b".
        group->insert(key, line.mid(equals + 1).trimmed().toString());
    }
    if (strict && !group)
        return fail(QStringLiteral("no \"Desktop Entry\" group"), 0);
    return entry;
}

std::optional<QString> DesktopEntry::string(const QString& key) const
{
    const auto group = m_groups.constFind(kMainGroup);
    if (group == m_groups.constEnd())
        return std::nullopt;
    const auto value = group->constFind(key);
    if (value == group->constEnd())
        return std::nullopt;
    return unescape(*value);
}

std::optional<QString> DesktopEntry::localeString(const QString& key, const QString& localeName) const
{
    // For "de_DE" and the key "Name" this tries Name[de_DE], then Name[de], and falls back to
    // Name.
    for (const QString& locale : localeCandidates(localeName)) {
        if (auto value = string(key + u'[' + locale + u']'))
            return value;
    }
    return string(key);
}

// An empty result means either no such key or a value other than exactly "true" or "false". The
// flag tells them apart, but it is only ever set, so the caller has to start it at false.
std::optional<bool> DesktopEntry::boolean(const QString& key, bool* malformed) const
{
    const auto value = string(key);
    if (!value)
        return std::nullopt;
    if (*value == QLatin1String("true"))
        return true;
    if (*value == QLatin1String("false"))
        return false;
    if (malformed)
        *malformed = true;
    return std::nullopt;
}

} // namespace tarnwick::platform
