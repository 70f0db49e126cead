#pragma once

#include <QAbstractButton>

namespace tarnwick {

// A capsule button of the time-up card: white with navy text when primary, a faint white otherwise.
class TimeLimitCardButton final : public QAbstractButton
{
    Q_OBJECT

public:
    TimeLimitCardButton(bool primary, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_primary;
};

} // namespace tarnwick
