#include "TarnwickDesign/Components/MotionSlot.h"

#include <QEvent>
#include <QLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace tarnwick {

namespace {

// A view made after the rest of the page joins the keyboard's order at its end; it is moved to where
// the slot stands, after the last control before the slot, so Tab follows the page from top to bottom.
// A slot with no control before it leaves the order as it is.
void placeInTabOrder(QWidget* slot, QWidget* view)
{
    QWidget* before = nullptr;
    for (QWidget* w = slot->previousInFocusChain(); w && w != slot; w = w->previousInFocusChain()) {
        if (w->isWindow())
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && !slot->isAncestorOf(w)) {
            before = w;
            break;
        }
    }
    if (!before)
        return;
    QList<QWidget*> controls;
    for (QWidget* w = view; w; w = w->nextInFocusChain()) {
        if (w != view && !view->isAncestorOf(w))
            break;
        if (w->focusPolicy() & Qt::TabFocus)
            controls.push_back(w);
    }
    for (QWidget* control : controls) {
        QWidget::setTabOrder(before, control);
        before = control;
    }
}

// Lays the slot's one view out at the view's own height, whatever the slot's height is, and answers
// the slot's size: the view's, or the height held while the slot moves.
class SlotLayout final : public QLayout
{
public:
    explicit SlotLayout(QWidget* slot)
        : QLayout(slot)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~SlotLayout() override { delete m_item; }

    std::optional<int> held;

    int natural(int width) const
    {
        if (!m_item || m_item->isEmpty())
            return 0;
        if (m_item->hasHeightForWidth() && width > 0)
            return m_item->heightForWidth(width);
        return m_item->sizeHint().height();
    }

    void addItem(QLayoutItem* item) override
    {
        delete m_item;
        m_item = item;
    }
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem* itemAt(int index) const override { return index == 0 ? m_item : nullptr; }
    QLayoutItem* takeAt(int index) override
    {
        if (index != 0)
            return nullptr;
        return std::exchange(m_item, nullptr);
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize sizeHint() const override
    {
        const int width = m_item && !m_item->isEmpty() ? m_item->sizeHint().width() : 0;
        return { width, held ? *held : natural(geometry().width()) };
    }
    QSize minimumSize() const override
    {
        const int width = m_item && !m_item->isEmpty() ? m_item->minimumSize().width() : 0;
        return { width, sizeHint().height() };
    }
    bool hasHeightForWidth() const override
    {
        return !held && m_item && !m_item->isEmpty() && m_item->hasHeightForWidth();
    }
    int heightForWidth(int width) const override { return held ? *held : natural(width); }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        if (m_item)
            m_item->setGeometry(QRect(rect.topLeft(), QSize(rect.width(), natural(rect.width()))));
    }

private:
    QLayoutItem* m_item = nullptr;
};

SlotLayout* slotLayout(const QWidget* slot)
{
    return static_cast<SlotLayout*>(slot->layout());
}

} // namespace

MotionSlot::MotionSlot(QWidget* parent)
    : MotionSlot(Options(), parent)
{ }

MotionSlot::MotionSlot(const Options& options, QWidget* parent)
    : QWidget(parent)
    , m_options(options)
    , m_height(new MotionValue(this, 0.0, UnderReducedMotion::play))
{
    new SlotLayout(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Each frame of the slide asks the page to lay out again, so what is below follows.
    connect(m_height, &MotionValue::valueChanged, this, [this](double value) {
        holdHeight(m_height->isRunning() ? std::optional(int(std::lround(value))) : std::nullopt);
        if (m_height->isRunning())
            layOutAbove();
    });
    connect(m_height->animation(), &QAbstractAnimation::finished, this, [this] {
        holdHeight(std::nullopt);
        hideIfEmpty();
    });
    hideIfEmpty();
}

MotionSlot::~MotionSlot()
{
    // Its window closing as it goes ends the slide: nothing of this slot may answer that.
    delete m_height;
}

void MotionSlot::holdHeight(std::optional<int> height)
{
    slotLayout(this)->held = height;
    layout()->invalidate();
    updateGeometry();
}

void MotionSlot::layOutAbove()
{
    // Left to the event loop, each layout above the slot takes its own turn, one level at a time; a frame
    // painted between them showed a card laid out at last frame's height around this frame's slot (its
    // header given the difference, everything below it lowered). The levels are laid out now, in one pass
    // from the highest, before the frame is painted.
    QWidget* top = nullptr;
    for (QWidget* level = this;
         !level->isWindow() && level->parentWidget() && level->parentWidget()->layout();
         level = level->parentWidget()) {
        // Its size as its parent's layout keeps it is stale: asked afresh.
        level->updateGeometry();
        top = level->parentWidget();
    }
    if (top)
        top->layout()->activate();
}

void MotionSlot::hideIfEmpty()
{
    if (m_options.hideWhenEmpty && !m_view && !m_height->isRunning())
        hide();
}

int MotionSlot::naturalHeight(int width) const
{
    return slotLayout(this)->natural(width);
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
        delete layout()->takeAt(0);
        old->hide();
        old->deleteLater();
    }
    m_view = view;
    if (view && m_options.hideWhenEmpty)
        show();
    if (view) {
        layout()->addWidget(view);
        view->show();
        placeInTabOrder(this, view);
    }
    if (!animate || !m_options.slideBelow) {
        m_height->setValue(0.0);
        holdHeight(std::nullopt);
        layout()->activate();
        hideIfEmpty();
    } else {
        // From the height shown to the new view's, carrying what lies below along.
        m_height->setValue(heightBefore);
        holdHeight(heightBefore);
        layout()->activate();
        m_height->animateTo(naturalHeight(width()), m_options.seconds, m_options.curve);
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

void MotionSlot::slideToViewHeight(std::optional<int> from)
{
    const int before = from.value_or(height());
    // What the view measured before its rows changed is stale: ask it afresh.
    if (m_view)
        m_view->updateGeometry();
    if (!isVisible() || !m_options.slideBelow || before == naturalHeight(width())) {
        m_height->setValue(0.0);
        holdHeight(std::nullopt);
        return;
    }
    m_height->setValue(before);
    holdHeight(before);
    layout()->activate();
    m_height->animateTo(naturalHeight(width()), m_options.seconds, m_options.curve);
}

} // namespace tarnwick
