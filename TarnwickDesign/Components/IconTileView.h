#pragma once

#include "TarnwickDesign/ImageAssets.h"

#include <QWidget>

namespace tarnwick {

// The 40-point rounded tile behind a row's 28-point icon.
class IconTileView final : public QWidget
{
    Q_OBJECT
public:
    IconTileView(ImageResource image, QWidget* parent = nullptr);
    QSize sizeHint() const override { return { tileSide, tileSide }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int tileSide = 40;
    static constexpr double tileRadius = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarnwick
