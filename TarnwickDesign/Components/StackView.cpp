/*
 * Wraps a QBoxLayout whose gap is kept as a theme token and turned into pixels by applySpacing().
 * That runs on construction, on palette and parent changes and on each show, so the stored pixels
 * follow the theme.
 */
#include "TarnwickDesign/Components/StackView.h"

#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>

namespace tarnwick {

StackView::StackView(
    QBoxLayout::Direction direction, Qt::Alignment alignment, SpacingToken spacing, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(direction, this))
    , m_alignment(alignment)
    , m_spacing(spacing)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    applySpacing();
}

bool StackView::stretchesAcross(const QWidget* child) const
{
    const QSizePolicy policy = child->sizePolicy();
    const bool vertical = m_layout->direction() == QBoxLayout::TopToBottom;
    // Expanding and MinimumExpanding carry this flag; Preferred and Fixed do not.
    const auto across = vertical ? policy.horizontalPolicy() : policy.verticalPolicy();
    return (across & QSizePolicy::ExpandFlag) != 0;
}

void StackView::addWidget(QWidget* child, int stretch)
{
    // An empty alignment lets the child fill the stack's cross direction, while a set one holds it
    // to its size hint. The policy is read only here, so set it before adding the child.
    m_layout->addWidget(child, stretch, stretchesAcross(child) ? Qt::Alignment() : m_alignment);
}

void StackView::addStretch(int stretch)
{
    m_layout->addStretch(stretch);
}

void StackView::applySpacing()
{
    m_layout->setSpacing(qRound(ThemeEnvironment::themeFor(this).spacingOf(m_spacing)));
}

void StackView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applySpacing();
    QWidget::changeEvent(event);
}

void StackView::showEvent(QShowEvent* event)
{
    applySpacing();
    QWidget::showEvent(event);
}

} // namespace tarnwick
