#pragma once

#include "TarnwickApp/Presenters/FloatingWindow.h"

#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace tarnwick {

// A frameless tool window above all others that never takes the focus: shown without activation,
// kept out of the window manager's focus and task lists, and, when `clickThrough`, transparent for
// input. Its content is one child widget that fills it. Main thread.
class PanelWindow : public QWidget, public virtual FloatingWindow
{
    Q_OBJECT

public:
    PanelWindow(QWidget* content, QSize size, bool clickThrough);
    ~PanelWindow() override;

    QWidget* content() const { return m_content; }

    QSize size() const override { return QWidget::size(); }
    bool isOnScreen() const override { return isVisible(); }
    double alpha() const override { return windowOpacity(); }
    void setAlpha(double alpha) override;
    void setFrame(const QRect& frame) override;
    void moveTo(const QPoint& topLeft) override { move(topLeft); }
    void orderFront() override;
    void orderOut() override;
    void fadeTo(double target, int durationMs, std::function<void()> done) override;

    // Cuts the window to `shape` (for the window's size), now and whenever it is resized: without a
    // compositing manager a translucent window shows black where nothing is painted, so a card shows
    // as a card rather than in a dark box.
    using Shape = std::function<QPainterPath(const QSize&)>;
    void cutTo(Shape shape);
    // For content that sets every pixel it repaints (drawn with CompositionMode_Source), where nothing
    // composites translucency: an opaque window whose backing store is neither cleared nor filled before
    // each paint. Before the window first shows.
    void makeOpaque();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyCut();

    Shape m_cut;
    QWidget* m_content;
    QPointer<QVariantAnimation> m_fade;
};

} // namespace tarnwick
