#pragma once

#include <QWidget>

namespace tarnwick {

// The sidebar's own background: a top-to-bottom gradient of the brand palette (lighter in the light
// scheme), with a soft white glow near the top leading corner.
class SidebarBackgroundView final : public QWidget
{
    Q_OBJECT

public:
    explicit SidebarBackgroundView(QWidget* parent = nullptr);

    // The two colours of the gradient, top then bottom, for the scheme this view paints in.
    std::pair<QColor, QColor> gradientColours() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarnwick
