#pragma once

#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>

namespace tarnwick {

class ColumnView;

// The time-limit lines of the tray window: one line for every limit counting or spent today
// ("Social · 25m left today", "Games · Time's up today"), which the model counts again every 15 s while
// the window the block sits in is shown, also while the block itself is hidden for want of a line. A
// click anywhere on the block asks the host to open the Time limits page (`openRequested`). Without a
// line the block is hidden and takes no space.
class TimeLimitTrayRows final : public QAbstractButton
{
    Q_OBJECT
public:
    TimeLimitTrayRows(TimeLimitsViewModel& viewModel, QWidget* parent = nullptr);

    void render(const TimeLimitsViewModel::State& state);
    QStringList lineTexts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void openRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWindow();

    TimeLimitsViewModel& m_viewModel;
    ColumnView* m_lines;
    QList<TimeLimitsViewModel::TrayLine> m_shown;
    bool m_built = false;
    QPointer<QWidget> m_window; // the window whose showing the model follows
};

} // namespace tarnwick
