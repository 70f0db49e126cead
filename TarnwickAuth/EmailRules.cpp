#include "TarnwickAuth/EmailRules.h"

#include <QRegularExpression>

namespace tarnwick {

bool EmailRules::isValid(const QString& text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}")));
    // A failure of the matching engine counts as no match.
    return !text.isEmpty() && pattern.isValid() && pattern.match(text).hasMatch();
}

} // namespace tarnwick
