#pragma once

#include <QString>

namespace tarnwick::AppGroupCountTexts {

// "1 app", "3 apps": a group's counts in the current language's plural forms, to put into a sentence.
QString apps(qint64 count);
QString websites(qint64 count);

} // namespace tarnwick::AppGroupCountTexts
