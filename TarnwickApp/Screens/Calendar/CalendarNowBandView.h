#pragma once

#include "TarnwickApp/Calendar/CalendarNowBand.h"

#include <QWidget>

namespace tarnwick {

class ButtonView;

// The band above the timeline: a symbol, what is locked now or next, one action and the day's figures,
// on the brand's banner.
class CalendarNowBandView final : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarNowBandView(QWidget* parent = nullptr);

    void render(const CalendarNowBand& band);
    const CalendarNowBand& band() const { return m_band; }
    ButtonView* actionButton() const { return m_button; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void openSessionsRequested();
    void skipRequested(const tarnwick::CalendarItem& item);
    void newScheduleRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Metrics
    {
        double padding, heroHeight, figuresTop, figuresHeight, total;
    };
    Metrics metrics() const;
    void placeButton();

    CalendarNowBand m_band;
    ButtonView* m_button = nullptr;
};

} // namespace tarnwick
