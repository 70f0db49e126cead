#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QIcon>
#include <QList>
#include <QWidget>
#include <functional>

namespace tarnwick {

// What stands for an app group wherever groups are listed (the app-groups page, the start popup, the
// schedule and time-limit editors): the icons of its first apps, or its lock when it holds no app.
struct AppGroupPicture
{
    static constexpr int appsShown = 4;

    // Shown when `apps` is empty: the open lock for a group that allows only what it holds.
    ImageResource lock;
    QList<GroupApp> apps;
};

AppGroupPicture appGroupPicture(const AppGroup& group);

// The 36-point tile of an app group's picture: the lock, the one app's icon, or a 2 by 2 grid of the
// first four apps' icons (a clear cell for exactly three). Named for assistive technology by its apps.
class AppGroupIconTile final : public QWidget
{
    Q_OBJECT
public:
    using IconProvider = std::function<QIcon(const QString& bundleID)>;

    static constexpr int tileSize = 36;
    static constexpr int gridIcon = 17;
    static constexpr int gridGap = 2;

    AppGroupIconTile(const AppGroup& group, const IconProvider& iconFor, QWidget* parent = nullptr);

    // The frames the icons are drawn in, in order, for `count` apps (none for no apps).
    static QList<QRectF> iconFrames(qsizetype count);

    int iconCount() const { return int(m_icons.size()); }
    QSize sizeHint() const override { return { tileSize, tileSize }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageResource m_lock;
    QList<QIcon> m_icons;
};

} // namespace tarnwick
