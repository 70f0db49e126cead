#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QVariantAnimation;

namespace tarnwick {

// Pages side by side, each as wide as the pager, one showing at a time. A drag (mouse or touch), a
// horizontal wheel or swipe and the Left, Right, Home and End keys (pressed on a page) turn it; a drag or
// a swipe turns at most one page, and the pager always comes to rest on a whole page. A page is made the
// first time any part of it comes into view (the page it scrolls to, from the start of the scroll), so
// whatever it loads waits until then; pages out of view
// are hidden, so nothing on them animates or takes the focus. Scrolling plays only while the pager is
// on screen and motion is not reduced; otherwise it jumps.
class PagerView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double scrollSeconds = 0.3;
    // A drag turns the page once it has moved this share of the pager's width.
    static constexpr double turnShare = 0.15;

    // Makes page `index`; the pager becomes its parent.
    using PageMaker = std::function<QWidget*(int index)>;

    explicit PagerView(QWidget* parent = nullptr);

    // Drops the pages made so far and shows page `current` (clamped) of `count`, without scrolling.
    void setPages(int count, PageMaker make, int current = 0);
    int count() const { return m_count; }
    // The page showing, or the one the pager is on its way to.
    int currentIndex() const { return m_current; }
    // Brings page `index` (clamped): an ease-in-out scroll when `animate`, else at once.
    void scrollTo(int index, bool animate = true);
    // Page `index` once made, else null.
    QWidget* page(int index) const;
    // How far the pages are scrolled, in pixels: page i is at rest at i * width().
    double offset() const { return m_offset; }
    QVariantAnimation* scrollAnimation() const { return m_scroll; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The user turned to `index` (drag, swipe, wheel or keys); sent as the gesture ends, before the pager
    // has come to rest, and also when a drag falls back to the page it started from.
    void pageChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool handleMouse(QWidget* receiver, QMouseEvent* event);
    void choose(int index, bool animate, bool easeOut);
    void moveTo(int index, bool animate, bool easeOut);
    void setOffset(double offset);
    void watch(QWidget* page);
    double restingOffset(int index) const { return double(index) * width(); }

    int m_count = 0;
    int m_current = 0;
    PageMaker m_make;
    std::vector<QPointer<QWidget>> m_pages;
    double m_offset = 0;
    QVariantAnimation* m_scroll;

    // A press that may become a drag: where it began and the offset then.
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    double m_pressOffset = 0;
    int m_pressPage = 0;
    QPointer<QWidget> m_pressReceiver;

    // Horizontal wheel travel not yet turned into a page; a swipe turns one page and then waits for
    // its end.
    double m_wheelTravel = 0;
    bool m_wheelTurned = false;
};

} // namespace tarnwick
