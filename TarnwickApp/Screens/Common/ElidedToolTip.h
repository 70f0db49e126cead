#pragma once

#include <QList>

class QHelpEvent;
class QWidget;

namespace tarnwick {

class ThemedLabel;

// Answers a tooltip request on `row` with the whole text of the first of `labels` that is cut short,
// as plain text; hides the tooltip when none is.
void showToolTipOfElided(const QHelpEvent& event, const QList<ThemedLabel*>& labels, QWidget* row);

} // namespace tarnwick
