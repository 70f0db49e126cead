/*
 * Counts and cuts text at grapheme boundaries instead of UTF-16 units.
 */
#include "TarnwickCore/Graphemes.h"

#include <QTextBoundaryFinder>

namespace tarnwick {

int graphemeCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// An "e" followed by a combining accent is two units but one step, so a count of 1 keeps both.
// Zero or a negative count gives an empty string.
QString graphemePrefix(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    qsizetype position = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1)
            return text;
        position = next;
        ++seen;
    }
    return text.left(position);
}

} // namespace tarnwick
