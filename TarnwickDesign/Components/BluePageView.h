#pragma once

#include <QWidget>

namespace tarnwick {

// A full-bleed page on the adaptive blue gradient, its content centred with generous padding.
class BluePageView final : public QWidget
{
    Q_OBJECT
public:
    explicit BluePageView(QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    bool m_applying = false;
};

} // namespace tarnwick
