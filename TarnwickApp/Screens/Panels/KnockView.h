#pragma once

#include "TarnwickCore/Clock.h"

#include <QImage>
#include <QPainterPath>
#include <QWidget>
#include <functional>

namespace tarnwick {

class FrameTicker;
class KnockModel;

// The knock panel's content: the animated knock scene while the model is visible, a still card with
// reduced motion, nothing otherwise.
class KnockView final : public QWidget
{
    Q_OBJECT

public:
    KnockView(KnockModel& model, const Clock& clock, std::function<bool()> reducesMotion,
        QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 820, 430 }; }
    // The card at rest in a view of `size`, where the scene draws it.
    static QPainterPath cardShape(const QSize& size);
    bool isAnimating() const;
    // The pace and the repainted part of the running scene: every display frame over the whole view while
    // the rings and the card move, fewer frames over the card alone once the scene is calm.
    static constexpr int calmFramesPerSecond = 30;
    int frameInterval() const;
    QRect frameArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTicker();
    bool frameChanged();
    bool hasSettled() const;
    QRect calmArea() const;

    KnockModel& m_model;
    const Clock& m_clock;
    std::function<bool()> m_reducesMotion;
    FrameTicker* m_ticker;
    QImage m_frame; // while shown, where a frame cannot go straight into the picture the view is painted in
    QImage m_appPicture; // while shown
    qint64 m_appPictureKey = 0;
    quint64 m_shadowsMark = 0; // the shadow cache before this showing
    bool m_calmFrameDrawn = false;
    QList<qint64> m_calmLevels; // of the last calm frame asked for
};

} // namespace tarnwick
