/*
 * Collects the popup's usable Tab stops by walking Qt's focus chain once around, then focuses the
 * neighbour of the focused one.
 */
#include "TarnwickDesign/Components/PopupFocus.h"

#include <QApplication>
#include <QWidget>

namespace tarnwick::PopupFocus {

bool moveWithin(QWidget* popup, bool next)
{
    QList<QWidget*> chain;
    for (QWidget* w = popup->nextInFocusChain(); w && w != popup; w = w->nextInFocusChain()) {
        if (popup->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(popup)
            && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    }
    if (chain.isEmpty())
        return true; // nothing to move to, and nowhere outside to go
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype target = 0;
    // Focus outside the list enters at its near end. Adding size - 1 steps back without going
    // negative: from the first of 3, (0 + 2) % 3 is the last.
    if (at < 0)
        target = next ? 0 : chain.size() - 1;
    else
        target = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace tarnwick::PopupFocus
