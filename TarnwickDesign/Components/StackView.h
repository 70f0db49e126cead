#pragma once

#include "TarnwickDesign/ThemeSpacing.h"

#include <QBoxLayout>
#include <QWidget>

namespace tarnwick {

// A stack of children with a theme gap between them (none before the first or after the last). The
// gap is read again whenever the theme changes. Children that do not stretch are aligned across the
// stack by `alignment`.
class StackView : public QWidget
{
    Q_OBJECT
public:
    void addWidget(QWidget* child, int stretch = 0);
    void addStretch(int stretch = 1);
    QBoxLayout* boxLayout() const { return m_layout; }
    SpacingToken spacingToken() const { return m_spacing; }

protected:
    StackView(
        QBoxLayout::Direction direction, Qt::Alignment alignment, SpacingToken spacing, QWidget* parent);
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applySpacing();
    bool stretchesAcross(const QWidget* child) const;

    QBoxLayout* m_layout;
    Qt::Alignment m_alignment;
    SpacingToken m_spacing;
};

// A vertical stack; `alignment` is horizontal (Qt::AlignLeft, AlignHCenter, AlignRight).
class ColumnView final : public StackView
{
    Q_OBJECT
public:
    ColumnView(Qt::Alignment alignment, SpacingToken spacing, QWidget* parent = nullptr)
        : StackView(QBoxLayout::TopToBottom, alignment, spacing, parent)
    { }
};

// A horizontal stack, left to right; `alignment` is vertical (Qt::AlignTop, AlignVCenter, AlignBottom).
class RowView final : public StackView
{
    Q_OBJECT
public:
    RowView(Qt::Alignment alignment, SpacingToken spacing, QWidget* parent = nullptr)
        : StackView(QBoxLayout::LeftToRight, alignment, spacing, parent)
    { }
};

} // namespace tarnwick
