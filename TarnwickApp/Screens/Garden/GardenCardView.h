#pragma once

#include "TarnwickApp/Garden/GardenScene.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickDesign/Components/MotionValue.h"

#include <QAbstractButton>
#include <QWidget>
#include <memory>

namespace tarnwick {

// The pop-up over the garden when a rare berry is found or a visitor moves in: a picture in front of
// turning rays, a kicker, a title, a line, a weight pill, the odds or stay line, the first-of-kind
// note and one button. The button, Return and a click on the backdrop outside the panel close it.
// The picture moves only while the card is on screen and motion is allowed.
class GardenCardView final : public QWidget
{
    Q_OBJECT

public:
    struct Texts
    {
        QString kicker;
        QString title;
        QString line;
        QString weight;
        QString odds;
        std::optional<QString> first;
        QString button;
        bool operator==(const Texts&) const = default;
    };
    static Texts texts(const GardenCard& card);

    GardenCardView(const GardenCard& card, const Clock& clock, TimerFactory& timers, bool reduceMotion,
        QWidget* parent = nullptr);
    ~GardenCardView() override;

    const Texts& shownTexts() const { return m_texts; }
    // Shown, the card comes in fading and growing from 0.85 on a spring; `leave` fades and shrinks it
    // out with a short ease-out and deletes it (at once when it is not on screen). Under reduced motion
    // it only fades.
    void leave();
    MotionValue& appearance() const { return *m_appear; }
    QRectF panelRect() const;
    bool ticking() const;

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void paintPicture(QPainter& painter, const QPointF& centre, double t) const;
    double panelHeight() const;
    void updateTicking();
    void arrived(double appearance);

    GardenCard m_card;
    Texts m_texts;
    const Clock& m_clock;
    std::unique_ptr<RepeatingTimer> m_timer;
    bool m_reduceMotion = false;
    QDateTime m_shownAt;
    QAbstractButton* m_button = nullptr;
    MotionValue* m_appear = nullptr;
    bool m_leaving = false;
    bool m_cameIn = false;
};

} // namespace tarnwick
