#include "TarnwickDesign/Components/PagerView.h"

#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/ThemeAnimations.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace tarnwick {
namespace {

// One notch of a mouse wheel, or as much travel of a touchpad swipe.
constexpr double kWheelTurn = 120;

bool within(const QWidget* widget, const QWidget* ancestor)
{
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

} // namespace

PagerView::PagerView(QWidget* parent)
    : QWidget(parent)
    , m_scroll(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setOffset(value.toDouble()); });
}

void PagerView::setPages(int count, PageMaker make, int current)
{
    m_scroll->stop();
    for (const QPointer<QWidget>& page : m_pages)
        delete page.data();
    m_count = std::max(0, count);
    m_make = std::move(make);
    m_pages.assign(size_t(m_count), QPointer<QWidget>());
    m_current = std::clamp(current, 0, std::max(0, m_count - 1));
    m_pressed = m_dragging = false;
    setOffset(restingOffset(m_current));
}

QWidget* PagerView::page(int index) const
{
    return index >= 0 && index < m_count ? m_pages[size_t(index)].data() : nullptr;
}

QSize PagerView::sizeHint() const
{
    QSize hint(0, 0);
    for (const QPointer<QWidget>& page : m_pages)
        if (page)
            hint = hint.expandedTo(page->sizeHint());
    return hint;
}

void PagerView::scrollTo(int index, bool animate)
{
    if (m_count == 0)
        return;
    moveTo(std::clamp(index, 0, m_count - 1), animate, false);
}

void PagerView::choose(int index, bool animate, bool easeOut)
{
    moveTo(std::clamp(index, 0, m_count - 1), animate, easeOut);
    Q_EMIT pageChosen(m_current);
}

void PagerView::moveTo(int index, bool animate, bool easeOut)
{
    m_current = index;
    m_scroll->stop();
    const double target = restingOffset(index);
    const int duration = motionDurationMs(scrollSeconds);
    if (animate && duration > 0 && isVisible() && !qFuzzyCompare(target + 1, m_offset + 1)) {
        m_scroll->setStartValue(m_offset);
        m_scroll->setEndValue(target);
        m_scroll->setDuration(duration);
        // A drag or a swipe already carries the page: it only slows into place.
        m_scroll->setEasingCurve(
            easeOut ? QEasingCurve(QEasingCurve::OutCubic) : ThemeAnimations::standardEase());
        m_scroll->start();
        // The page it goes to is made now, whether or not the start moved anything.
        setOffset(m_offset);
    } else {
        setOffset(target);
    }
}

void PagerView::setOffset(double offset)
{
    m_offset = offset;
    const int w = width();
    // Pages are made only for a pager on screen, so nothing loads behind a hidden page.
    if (!isVisible() || w <= 0)
        return;
    for (int i = 0; i < m_count; ++i) {
        const double left = double(i) * w - offset;
        // The page the pager is going to counts as in view from the start, so it can take the focus.
        const bool inView = i == m_current || (left < w - 0.5 && left + w > 0.5);
        QPointer<QWidget>& page = m_pages[size_t(i)];
        if (inView && !page) {
            page = m_make(i);
            page->setParent(this);
            // Tab reaches a page where the pager stands, not after everything made before it. The pager
            // takes no focus itself, and Qt orders only widgets that do: it does for the moment.
            const Qt::FocusPolicy own = focusPolicy();
            setFocusPolicy(Qt::TabFocus);
            QWidget::setTabOrder(this, page);
            setFocusPolicy(own);
            watch(page);
        }
        if (!page)
            continue;
        if (inView) {
            page->setGeometry(qRound(left), 0, w, height());
            page->show();
        } else {
            page->hide();
        }
    }
}

void PagerView::watch(QWidget* page)
{
    page->installEventFilter(this);
    for (QWidget* child : page->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool PagerView::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget == this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return handleMouse(widget, static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress: {
        // Before the page: a button would take the arrows to move the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::KeyboardModifiers())
            return false;
        int index = m_current;
        switch (key->key()) {
        case Qt::Key_Left:
            index = m_current - 1;
            break;
        case Qt::Key_Right:
            index = m_current + 1;
            break;
        case Qt::Key_Home:
            index = 0;
            break;
        case Qt::Key_End:
            index = m_count - 1;
            break;
        default:
            return false;
        }
        index = std::clamp(index, 0, std::max(0, m_count - 1));
        if (index == m_current)
            return true;
        const bool hadFocus = within(QApplication::focusWidget(), this);
        choose(index, true, false);
        // The focus travels with the page, or it would be left on one scrolling out of view.
        if (QWidget* shown = page(index); shown && hadFocus)
            shown->setFocus(Qt::OtherFocusReason);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

bool PagerView::handleMouse(QWidget* receiver, QMouseEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() != Qt::LeftButton || m_count == 0)
            return false;
        // Caught in flight: the drag starts where the pages are now.
        m_scroll->stop();
        m_pressed = true;
        m_dragging = false;
        m_pressAt = event->globalPosition();
        m_pressOffset = m_offset;
        m_pressPage = std::clamp(int(std::lround(m_offset / std::max(1, width()))), 0, m_count - 1);
        m_pressReceiver = receiver;
        return false; // a click still belongs to the page
    case QEvent::MouseMove: {
        if (!m_pressed || !(event->buttons() & Qt::LeftButton))
            return false;
        const QPointF moved = event->globalPosition() - m_pressAt;
        if (!m_dragging) {
            if (std::abs(moved.x()) < QApplication::startDragDistance()
                || std::abs(moved.x()) <= std::abs(moved.y()))
                return false;
            m_dragging = true;
            // The page gets its press taken back (a release far outside it), so the drag clicks nothing.
            m_pressed = false;
            if (m_pressReceiver) {
                QMouseEvent takeBack(QEvent::MouseButtonRelease, QPointF(-1e6, -1e6), QPointF(-1e6, -1e6),
                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(m_pressReceiver, &takeBack);
            }
            m_pressed = true;
        }
        const double last = restingOffset(m_count - 1);
        setOffset(std::clamp(m_pressOffset - moved.x(), 0.0, last));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed || event->button() != Qt::LeftButton)
            return false;
        m_pressed = false;
        if (!m_dragging)
            return false;
        m_dragging = false;
        const double moved = event->globalPosition().x() - m_pressAt.x();
        const double turn = turnShare * width();
        const int step = moved <= -turn ? 1 : moved >= turn ? -1 : 0;
        choose(m_pressPage + step, true, true);
        return true;
    }
    default:
        return false;
    }
}

void PagerView::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // Up and down belong to the page around the pager.
    if (m_count < 2 || std::abs(delta.x()) <= std::abs(delta.y())) {
        event->ignore();
        return;
    }
    event->accept();
    // The glide after a touchpad swipe is not the user's: it turns nothing.
    if (event->phase() == Qt::ScrollMomentum)
        return;
    if (event->phase() == Qt::ScrollBegin || event->phase() == Qt::ScrollEnd
        || (event->phase() == Qt::NoScrollPhase && m_scroll->state() != QAbstractAnimation::Running)) {
        if (m_wheelTurned)
            m_wheelTravel = 0;
        m_wheelTurned = false;
    }
    if (m_wheelTurned)
        return;
    m_wheelTravel += delta.x();
    if (std::abs(m_wheelTravel) < kWheelTurn)
        return;
    // Positive travel goes back, as on a horizontal scroll bar.
    const int step = m_wheelTravel > 0 ? -1 : 1;
    m_wheelTravel = 0;
    m_wheelTurned = true;
    choose(m_current + step, true, true);
}

void PagerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->stop();
    setOffset(restingOffset(m_current));
}

void PagerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setOffset(m_offset);
}

void PagerView::hideEvent(QHideEvent* event)
{
    // Nothing scrolls behind a hidden page: it is where it was going.
    m_scroll->stop();
    m_pressed = m_dragging = false;
    m_offset = restingOffset(m_current);
    QWidget::hideEvent(event);
}

} // namespace tarnwick
