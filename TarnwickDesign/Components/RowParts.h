#pragma once

#include <QAbstractButton>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace tarnwick {

// The clickable part of a list row: holds the caller's layout, paints nothing but the focus ring, and
// fades to 0.75 while the pointer is over it. Space clicks it; a ListKeyboard adds the arrows and Return.
// Its layout sits `ringRoom` inside its edges, so the ring goes round the content instead of through it.
class PlainRowButton final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PlainRowButton(QWidget* parent = nullptr);

    // The room kept on each side for the ring and a gap: rows take it off their own padding.
    static int ringRoom();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QGraphicsOpacityEffect* m_fade;
};

// Draws a row's divider (a hairline along its foot) and fades a switched-off row.
void setRowDimmed(QWidget* row, bool dimmed);
void paintRowDivider(QWidget* row);

} // namespace tarnwick
