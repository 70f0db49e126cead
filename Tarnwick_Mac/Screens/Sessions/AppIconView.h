#pragma once

#include <QIcon>
#include <QWidget>

namespace tarnwick {

// The icon of one app of a group, fitted by its aspect ratio into a square of `size` points.
class AppIconView final : public QWidget
{
    Q_OBJECT
public:
    AppIconView(QIcon icon, int size, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {m_size, m_size}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The square the icon is drawn in, centred in the widget.
    static QRectF fittedRect(const QSizeF& image, const QRectF& square);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
    int m_size;
};

} // namespace tarnwick
