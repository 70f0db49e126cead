#pragma once

#include "TarnwickApp/Screens/Common/AppGroupIconTile.h"

#include <QAbstractButton>

namespace tarnwick {

// One app group on the app-groups page: its icon tile, its name over a one-line summary, and a chevron;
// the whole row opens the group. Dimmed while the pointer is over it; an optional hairline at its foot.
// The dimming is a wash of the card's surface over the content rather than an opacity effect: an
// effect's cached picture is not moved along when the list scrolls, and the row showed blank.
class AppGroupRowView final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int verticalPadding = 11;
    static constexpr int leastGap = 8;
    static constexpr int chevronSize = 11;
    static constexpr double hoverOpacity = 0.75;

    AppGroupRowView(const QString& name, const QString& summary, const AppGroup& group,
        const AppGroupIconTile::IconProvider& iconFor, bool showsDivider, QWidget* parent = nullptr);

    bool showsDivider() const { return m_showsDivider; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_showsDivider;
};

} // namespace tarnwick
