#pragma once

#include <QString>

namespace tarnwick {

// A tooltip that shows text from users or desktop entries exactly as written. Qt renders a tooltip as
// rich text when it looks like markup, so such text is escaped and marked as rich text.
QString plainToolTip(const QString& text);

} // namespace tarnwick
