#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tarnwick {

// The keyboard of a list of rows, as in other desktop programs: Up and Down move the focus to the row
// above or below (Home and End to the first and last), in the order the rows stand on screen, and Return
// or Enter chooses the focused row (a row that is a button is clicked). Owned by the list widget.
class ListKeyboard final : public QObject
{
    Q_OBJECT
public:
    enum class TabStops
    {
        eachRow, // Tab visits every row
        one, // Tab reaches the list once, on its current row, and leaves it with the next Tab
    };

    explicit ListKeyboard(QWidget* list, TabStops stops = TabStops::eachRow);

    // A row of the list; rows that are gone, hidden or disabled are skipped.
    void addRow(QWidget* row);
    // With one tab stop: the row Tab lands on (the focused row once the focus is in the list).
    void setCurrentRow(QWidget* row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> rowsOnScreen() const;
    void applyTabStops();

    QWidget* m_list;
    TabStops m_stops;
    QList<QPointer<QWidget>> m_rows;
    // Each row's own focus policy, which the current row keeps and the others lose Tab from.
    QHash<const QWidget*, Qt::FocusPolicy> m_policies;
    QPointer<QWidget> m_current;
};

} // namespace tarnwick
