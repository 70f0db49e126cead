#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>

namespace tarnwick {

// The icon of one app of a group, fitted into a square of `size` points without stretching. The icon
// comes from the installed-apps lookup; an icon that draws nothing shows as the generic application
// icon, so an app is never an empty space.
class AppIconView final : public QWidget
{
    Q_OBJECT
public:
    AppIconView(QIcon icon, int size, QWidget* parent = nullptr);
    // Looks the icon up when it is first painted: the first lookup may read the whole icon theme, which
    // a window about to show should not wait for.
    AppIconView(std::function<QIcon()> lookUp, int size, QWidget* parent = nullptr);

    // The app's name, for assistive technology and as the tooltip: shown alone, the icon is all there
    // is of the app on screen.
    void setAppName(const QString& name);

    int iconSize() const { return m_size; }
    QSize sizeHint() const override { return { m_size, m_size }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The rectangle the icon's image is drawn in: square frame, aspect kept, centred.
    static QRectF fittedRect(const QSizeF& imageSize, const QRectF& frame);
    // Paints `icon` fitted into `frame`; the generic application icon when `icon` gives no picture.
    static void paintIcon(QPainter& painter, const QIcon& icon, const QRectF& frame, qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
    std::function<QIcon()> m_lookUp;
    int m_size;
};

} // namespace tarnwick
