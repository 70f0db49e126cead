#include "TarnwickDesign/Components/MotionSlot.h"

#include <QEvent>
#include <QLayout>
#include <algorithm>
#include <cmath>

namespace tarnwick {

MotionSlot::MotionSlot(QWidget* parent)
    : MotionSlot(Options(), parent)
{ }

MotionSlot::MotionSlot(const Options& options, QWidget* parent)
    : QWidget(parent)
    , m_options(options)
    , m_height(new MotionValue(this, 0.0, UnderReducedMotion::play))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Each frame of the slide asks the page to lay out again, so what is below follows.
    connect(m_height, &MotionValue::valueChanged, this, [this] {
        if (!m_height->isRunning())
            m_heightHeld = false;
        updateGeometry();
    });
    connect(m_height->animation(), &QAbstractAnimation::finished, this, [this] {
        m_heightHeld = false;
        hideIfEmpty();
        updateGeometry();
    });
    hideIfEmpty();
}

MotionSlot::~MotionSlot()
{
    // Its window closing as it goes ends the slide: nothing of this slot may answer that.
    delete m_height;
}

void MotionSlot::hideIfEmpty()
{
    if (m_options.hideWhenEmpty && !m_view && !m_height->isRunning())
        hide();
}

int MotionSlot::naturalHeight(int width) const
{
    if (!m_view || m_view->isHidden())
        return 0;
    if (m_view->hasHeightForWidth() && width > 0)
        if (const int height = m_view->heightForWidth(width); height >= 0)
            return std::clamp(height, m_view->minimumHeight(), m_view->maximumHeight());
    return std::clamp(m_view->sizeHint().height(), m_view->minimumHeight(), m_view->maximumHeight());
}

QSize MotionSlot::sizeHint() const
{
    const QSize view = m_view && !m_view->isHidden() ? m_view->sizeHint() : QSize(0, 0);
    return { view.width(), m_heightHeld ? int(std::lround(m_height->value())) : naturalHeight(width()) };
}

QSize MotionSlot::minimumSizeHint() const
{
    const QSize view = m_view && !m_view->isHidden() ? m_view->minimumSizeHint() : QSize(0, 0);
    return { view.width(), sizeHint().height() };
}

bool MotionSlot::hasHeightForWidth() const
{
    return m_view && m_view->hasHeightForWidth();
}

int MotionSlot::heightForWidth(int width) const
{
    return m_heightHeld ? int(std::lround(m_height->value())) : naturalHeight(width);
}

void MotionSlot::setView(QWidget* view, const QVariant& key, const QColor& backdrop)
{
    const bool changed = !m_hasKey || key != m_key;
    const bool onScreen
        = m_options.hideWhenEmpty ? parentWidget() && parentWidget()->isVisible() : isVisible();
    const bool animate = m_hasKey && changed && onScreen;
    m_hasKey = true;
    m_key = key;
    const int heightBefore = height();
    QPixmap leaving;
    if (animate && m_options.fadeOut && m_view)
        leaving = SnapshotTransition::snapshot(m_view, m_options.reduced);
    if (QWidget* old = m_view) {
        old->hide();
        old->deleteLater();
    }
    m_view = view;
    if (view && m_options.hideWhenEmpty)
        show();
    if (view) {
        view->setParent(this);
        view->show();
    }
    if (!animate || !m_options.slideBelow) {
        m_heightHeld = false;
        m_height->setValue(naturalHeight(width()));
        placeView();
        updateGeometry();
        hideIfEmpty();
    } else {
        // From the height shown to the new view's, carrying what lies below along.
        m_height->setValue(heightBefore);
        m_heightHeld = true;
        placeView();
        m_height->animateTo(naturalHeight(width()), m_options.seconds, m_options.curve);
        updateGeometry();
    }
    if (!animate)
        return;
    if (!leaving.isNull())
        SnapshotTransition::crossFade(this, leaving, m_options.seconds, m_options.curve, m_options.reduced);
    if (!view)
        return;
    switch (m_options.enter) {
    case Options::Enter::cut:
        return;
    case Options::Enter::fade:
        SnapshotTransition::enter(view, backdrop, 0.0, m_options.seconds, m_options.curve, m_options.reduced);
        return;
    case Options::Enter::fadeRise:
        SnapshotTransition::enter(
            view, backdrop, Motion::enterRise, m_options.seconds, m_options.curve, m_options.reduced);
        return;
    }
}

void MotionSlot::placeView()
{
    if (!m_view)
        return;
    // At its own height whatever the slot's height is now: the slot shows its top part while it moves.
    m_view->setGeometry(0, 0, width(), naturalHeight(width()));
    if (SnapshotTransition* fade = SnapshotTransition::runningOn(this))
        fade->raise();
}

void MotionSlot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeView();
}

bool MotionSlot::event(QEvent* event)
{
    // The view's own size changed (new text, a new language): the slot follows at once.
    if (event->type() == QEvent::LayoutRequest && !m_heightHeld) {
        updateGeometry();
        placeView();
    }
    return QWidget::event(event);
}

} // namespace tarnwick
