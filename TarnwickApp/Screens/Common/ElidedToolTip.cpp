/*
 * Goes through the labels in the caller's order and stops at the first elided one, so that order
 * decides which text a row with several shortened labels shows.
 */
#include "TarnwickApp/Screens/Common/ElidedToolTip.h"

#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/PlainToolTip.h"

#include <QHelpEvent>
#include <QToolTip>

namespace tarnwick {

void showToolTipOfElided(const QHelpEvent& event, const QList<ThemedLabel*>& labels, QWidget* row)
{
    for (const ThemedLabel* label : labels) {
        if (label->isElided()) {
            QToolTip::showText(event.globalPos(), plainToolTip(label->fullText()), row);
            return;
        }
    }
    QToolTip::hideText();
}

} // namespace tarnwick
