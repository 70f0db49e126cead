#pragma once

#include <QWidget>

namespace tarnwick {

class TimeLimitHeadsUpModel;

// The heads-up card: a kicker and at most two lines of text, 340 × 100 with its shadow.
class TimeLimitHeadsUpView final : public QWidget
{
    Q_OBJECT

public:
    explicit TimeLimitHeadsUpView(TimeLimitHeadsUpModel& model, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 340, 100 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TimeLimitHeadsUpModel& m_model;
};

} // namespace tarnwick
