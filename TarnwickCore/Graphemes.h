#pragma once

#include <QString>

namespace tarnwick {

// User-perceived characters: an emoji or a letter with its accents counts as one.
int graphemeCount(const QString& text);
// The first `count` user-perceived characters of `text` (all of it when it is shorter).
QString graphemePrefix(const QString& text, int count);

} // namespace tarnwick
