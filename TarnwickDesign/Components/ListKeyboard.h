#pragma once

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
    explicit ListKeyboard(QWidget* list);

    // A row of the list; rows that are gone, hidden or disabled are skipped.
    void addRow(QWidget* row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> rowsOnScreen() const;

    QWidget* m_list;
    QList<QPointer<QWidget>> m_rows;
};

} // namespace tarnwick
