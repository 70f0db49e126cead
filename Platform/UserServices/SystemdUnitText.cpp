/*
 * Turns arguments and paths into text for systemd unit files. Arguments are quoted and escaped,
 * while a path just has its percent signs doubled and is refused with a UnitTextError where that
 * is not enough.
 */
#include "Platform/UserServices/SystemdUnitText.h"

namespace tarnwick::platform::systemd {

// The argument 50% $HOME comes out as "50%% $$HOME", quotes included.
QString execArgument(const QString& argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '%':
            out += QStringLiteral("%%");
            break;
        case '$':
            out += QStringLiteral("$$");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            // Other control characters become two hex digits, padded with zero: 0x07 is written
            // \x07.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// An empty argument stays as a pair of quotes, so it keeps its place in the line.
QString execLine(const QStringList& arguments)
{
    QStringList words;
    words.reserve(arguments.size());
    for (const QString& argument : arguments)
        words << execArgument(argument);
    return words.join(u' ');
}

QString pathValue(const QString& path)
{
    if (!path.startsWith(u'/'))
        throw UnitTextError(QStringLiteral("The path \"%1\" is not absolute.").arg(path));
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            throw UnitTextError(QStringLiteral("The path \"%1\" holds a control character.").arg(path));
    }
    // The slash test above has already ruled out an empty path and leading whitespace, so back()
    // has a character to read.
    if (path.back().isSpace())
        throw UnitTextError(QStringLiteral("The path \"%1\" ends with a space.").arg(path));
    QString out = path;
    out.replace(u'%', QStringLiteral("%%"));
    return out;
}

} // namespace tarnwick::platform::systemd
