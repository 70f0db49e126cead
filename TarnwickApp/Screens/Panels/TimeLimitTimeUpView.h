#pragma once

#include <QWidget>

class QLabel;

namespace tarnwick {

class TimeLimitCardButton;
class TimeLimitTimeUpModel;

// The time-up card: the mascot, the "TIME LIMIT" kicker, a title that wraps, a line and the two
// buttons the card's strictness chooses. Nothing is drawn without a card.
class TimeLimitTimeUpView final : public QWidget
{
    Q_OBJECT

public:
    explicit TimeLimitTimeUpView(TimeLimitTimeUpModel& model, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 560, 280 }; }
    // The card in a view of `size`, where it is drawn.
    static QPainterPath cardShape(const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void render();
    QRectF cardRect() const;
    static QRectF cardRectIn(const QSize& size);

    TimeLimitTimeUpModel& m_model;
    QLabel* m_title;
    QLabel* m_line;
    TimeLimitCardButton* m_first;
    TimeLimitCardButton* m_second;
};

} // namespace tarnwick
