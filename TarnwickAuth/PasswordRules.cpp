#include "TarnwickAuth/PasswordRules.h"

#include "TarnwickCore/Graphemes.h"

#include <QRegularExpression>

namespace tarnwick {

bool PasswordRules::isValid(const QString& text)
{
    // "." stops at line breaks, as the pattern means.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(?=.*?[A-Z])(?=.*?[a-z])(?=.*?[0-9])(?=.*?[#?!@$%^&*-]).{8,}")));
    // Spaces around the text are refused: they are almost always a paste or typing slip.
    if (text.isEmpty() || graphemeCount(text) < 8 || text.front().isSpace() || text.back().isSpace())
        return false;
    return pattern.isValid() && pattern.match(text).hasMatch();
}

} // namespace tarnwick
