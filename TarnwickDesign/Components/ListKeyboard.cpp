/*
 * Moves the keyboard focus among a list's rows by filtering the events of each row. addRow()
 * installs the filter and records the row's own focus policy. Arrow keys ask rowsOnScreen() for
 * the order afresh each time, while focus entering a row passes through setCurrentRow() to
 * applyTabStops(), which in single-stop mode leaves Tab focus to the current row alone.
 */
#include "TarnwickDesign/Components/ListKeyboard.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QScrollArea>
#include <algorithm>

namespace tarnwick {

ListKeyboard::ListKeyboard(QWidget* list, TabStops stops)
    : QObject(list)
    , m_list(list)
    , m_stops(stops)
{ }

void ListKeyboard::addRow(QWidget* row)
{
    // Destroyed rows leave null pointers behind, which are dropped here.
    m_rows.removeAll(nullptr);
    // Adding a row twice must not record its policy again: by then Tab may have been stripped from
    // it, and the stripped policy would pass for its own.
    if (m_rows.contains(row))
        return;
    m_rows.append(row);
    m_policies.insert(row, row->focusPolicy());
    // The hash is keyed by raw pointer, so the entry must go when the row does.
    connect(row, &QObject::destroyed, this, [this, row] { m_policies.remove(row); });
    row->installEventFilter(this);
    applyTabStops();
}

void ListKeyboard::setCurrentRow(QWidget* row)
{
    if (m_current == row)
        return;
    m_current = row;
    applyTabStops();
}

void ListKeyboard::applyTabStops()
{
    if (m_stops != TabStops::one)
        return;
    // Without a valid current row the first one on screen takes over, or the first one added when
    // all are hidden or disabled.
    if (!m_current || !m_rows.contains(m_current)) {
        const QList<QWidget*> rows = rowsOnScreen();
        m_current = rows.isEmpty() ? m_rows.value(0).data() : rows.first();
    }
    for (const QPointer<QWidget>& row : std::as_const(m_rows)) {
        if (!row)
            continue;
        const Qt::FocusPolicy own = m_policies.value(row, row->focusPolicy());
        // Only the Tab bit is removed, so a row that also takes focus by click still does.
        row->setFocusPolicy(row == m_current ? own : Qt::FocusPolicy(own & ~Qt::TabFocus));
    }
}

QList<QWidget*> ListKeyboard::rowsOnScreen() const
{
    QList<QWidget*> rows;
    for (const QPointer<QWidget>& row : m_rows) {
        if (row && row->isVisibleTo(m_list) && row->isEnabled())
            rows.append(row);
    }
    // Rows may be reordered after they were added: the order on screen is what the keys follow.
    std::stable_sort(rows.begin(), rows.end(), [this](const QWidget* a, const QWidget* b) {
        // Rows may have different parents, so positions are compared in the list's coordinates:
        // top to bottom, then left to right.
        const QPoint pa = a->mapTo(m_list, QPoint());
        const QPoint pb = b->mapTo(m_list, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return rows;
}

bool ListKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && m_stops == TabStops::one) {
        // Wherever the focus entered the list, the next Tab leaves it from there and Shift+Tab returns.
        setCurrentRow(qobject_cast<QWidget*>(watched));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Arrows on the keypad carry the keypad modifier and still count; with Shift, Ctrl or the like
    // the key is left to the row.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* row = qobject_cast<QWidget*>(watched);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding the key down clicks once, as repeats are not turned into clicks.
        if (auto* button = qobject_cast<QAbstractButton*>(row); button && !key->isAutoRepeat()) {
            button->click();
            return true;
        }
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End: {
        const QList<QWidget*> rows = rowsOnScreen();
        const qsizetype at = rows.indexOf(row);
        if (at < 0 || rows.isEmpty())
            return false;
        // The target is clamped to the ends: with three rows, Down on index 2 gives min(2, 3) = 2.
        qsizetype target = at;
        if (key->key() == Qt::Key_Up)
            target = std::max<qsizetype>(0, at - 1);
        else if (key->key() == Qt::Key_Down)
            target = std::min(rows.size() - 1, at + 1);
        else if (key->key() == Qt::Key_Home)
            target = 0;
        else
            target = rows.size() - 1;
        QWidget* next = rows[target];
        next->setFocus(key->key() == Qt::Key_Up || key->key() == Qt::Key_Home ? Qt::BacktabFocusReason
                                                                              : Qt::TabFocusReason);
        // Only the nearest enclosing scroll area is scrolled to reveal the row.
        for (QWidget* w = next->parentWidget(); w; w = w->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                scroll->ensureWidgetVisible(next, 0, 0);
                break;
            }
        }
        return true; // at either end the focus stays: the keys never leave the list
    }
    default:
        return false;
    }
}

} // namespace tarnwick
