#pragma once

#include "TarnwickApp/Presenters/OverlayScene.h"
#include "TarnwickCore/Clock.h"

#include <QDateTime>
#include <QWidget>
#include <optional>

namespace tarnwick {

class FrameTicker;

// Plays one overlay scene on a clock that starts when the scene is set; with no scene it draws
// nothing and no frame work runs.
class SessionOverlayView final : public QWidget
{
    Q_OBJECT

public:
    explicit SessionOverlayView(const Clock& clock, QWidget* parent = nullptr);

    void setScene(std::optional<OverlayScene> scene);
    const std::optional<OverlayScene>& scene() const { return m_scene; }
    bool isAnimating() const;

    // Draws `scene` at `t` seconds into `size`.
    static void paintScene(QPainter& painter, const OverlayScene& scene, double t, QSizeF size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTicker();

    const Clock& m_clock;
    std::optional<OverlayScene> m_scene;
    QDateTime m_start;
    FrameTicker* m_ticker;
};

} // namespace tarnwick
