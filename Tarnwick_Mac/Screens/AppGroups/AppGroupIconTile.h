#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

namespace tarnwick {

// The 36-point tile of an app group's row: the lock picture for no apps, the one app's icon, or a 2 by 2
// grid of the first four apps' icons (a clear cell for exactly three).
class AppGroupIconTile final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int tileSize = 36;
    static constexpr int gridIcon = 17;
    static constexpr int gridGap = 2;

    explicit AppGroupIconTile(QList<QIcon> icons, QWidget* parent = nullptr);

    // The frames the icons are drawn in, in order, for `count` apps (none for no apps).
    static QList<QRectF> iconFrames(qsizetype count);

    QSize sizeHint() const override { return { tileSize, tileSize }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QIcon> m_icons;
};

} // namespace tarnwick
