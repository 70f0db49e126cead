#pragma once

#include <QWidget>

namespace tarnwick {

// The brand's loading mark in a square of `size` points: a session under way.
class SessionInProgressIconView final : public QWidget
{
    Q_OBJECT
public:
    explicit SessionInProgressIconView(double size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_size;
};

} // namespace tarnwick
