/*
 * Lays out a settings row whose trailing control sits beside the texts, or under them when the row
 * is too narrow. Each resize compares the width with what the texts, the gaps and the control
 * need, and setStacked() moves the control between the inner row and the outer column.
 * minimumSizeHint() has to report the smaller stacked width even while the control is beside the
 * texts, or a parent layout would never make the row narrow enough to switch. A row without a
 * control never stacks.
 */
#include "TarnwickDesign/Components/SettingsRowView.h"

#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {

SettingsRowView::SettingsRowView(ThemedLabel::Text title, std::optional<ThemedLabel::Text> subtitle,
    bool showsDivider, QWidget* trailing, QWidget* parent)
    : QWidget(parent)
    , m_showsDivider(showsDivider)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, this);
    layout->addWidget(row);
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, row);
    auto* titleLabel = new ThemedLabel(std::move(title), FontStyleToken::titleRow,
        TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::wrap, texts);
    titleLabel->setObjectName(ComponentIds::rowTitle);
    texts->addWidget(titleLabel);
    if (subtitle) {
        // m_subtitle stays null in a row made without a subtitle, and setSubtitle() then does
        // nothing.
        m_subtitle = new ThemedLabel(std::move(*subtitle), FontStyleToken::bodySecondary,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, texts);
        m_subtitle->setObjectName(ComponentIds::rowSubtitle);
        texts->addWidget(m_subtitle);
    }
    // The stretch gives the texts the spare width and pushes the control to the far edge.
    row->addWidget(texts, 1);
    m_texts = texts;
    m_trailing = trailing;
    m_row = row;
    // The least gap to the trailing control; the row's own spacing comes on top of it.
    row->boxLayout()->addSpacing(leastGap);
    if (trailing)
        row->addWidget(trailing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SettingsRowView::setShowsDivider(bool shows)
{
    if (m_showsDivider == shows)
        return;
    m_showsDivider = shows;
    update();
}

void SettingsRowView::setSubtitle(ThemedLabel::Text subtitle)
{
    if (m_subtitle)
        m_subtitle->setSource(std::move(subtitle));
}

int SettingsRowView::trailingWidth() const
{
    // Call only with a control present. The larger value counts because a minimum set on the
    // widget can exceed its hint: a hint of 40 and a minimum of 60 give 60.
    return std::max(m_trailing->minimumSizeHint().width(), m_trailing->minimumWidth());
}

QSize SettingsRowView::minimumSizeHint() const
{
    // The base hint comes from the layout, which adds up texts, gaps and control while they are
    // side by side. Once stacked, it already describes the column and is used as it is.
    QSize least = QWidget::minimumSizeHint();
    // Beside the texts or under them: the narrower of the two is the least.
    if (m_trailing && !m_stacked)
        least.setWidth(std::max(m_texts->minimumSizeHint().width(), trailingWidth()));
    return least;
}

void SettingsRowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With a spacing of 12 and a control 60 wide the limit is 160 + 8 + 12 + 60 = 240: a width of
    // 239 stacks and 240 does not. The limit does not depend on m_stacked, so switching does not
    // move it.
    if (m_trailing)
        setStacked(width() < leastTextWidth + leastGap + m_row->boxLayout()->spacing() + trailingWidth());
}

void SettingsRowView::setStacked(bool stacked)
{
    // Resizes that stay on one side of the limit leave the layouts alone.
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    auto* column = static_cast<QBoxLayout*>(layout());
    if (stacked) {
        // Taken out of one layout before it joins the other, as a widget may sit in only one at a
        // time.
        m_row->boxLayout()->removeWidget(m_trailing);
        column->addWidget(m_trailing, 0, Qt::AlignLeft);
    } else {
        column->removeWidget(m_trailing);
        // Appended at the end, so it lands after the fixed gap that the constructor put behind the
        // texts.
        m_row->addWidget(m_trailing);
    }
    // The minimum size depends on m_stacked, so the parent layout has to ask again.
    updateGeometry();
}

void SettingsRowView::paintEvent(QPaintEvent*)
{
    if (!m_showsDivider)
        return;
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const double line = theme.strokeOf(&ThemeStrokes::xs);
    QPainter painter(this);
    // At a height of 50 and a line of 1 this fills y from 49 to 50, within the bottom padding and
    // clear of the contents.
    painter.fillRect(
        QRectF(0, height() - line, width(), line), theme.colour(TARNWICK_COLOUR(ds.border.default_)));
}

} // namespace tarnwick
