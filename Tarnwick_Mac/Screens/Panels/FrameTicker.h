#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace tarnwick {

// Repaints a widget once per display frame while running; nothing runs while stopped.
class FrameTicker final : public QObject
{
    Q_OBJECT

public:
    explicit FrameTicker(QWidget* widget);

    void setRunning(bool running);
    bool isRunning() const { return m_timer.isActive(); }

Q_SIGNALS:
    // Once per frame, before the repaint it asks for.
    void ticked();

private:
    QWidget* m_widget;
    QTimer m_timer;
};

} // namespace tarnwick
