#include "TarnwickDesign/Components/CardView.h"

#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {

CardView::CardView(QWidget* content, ThemePainting::Card look, PaddingToken padding, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_look(look)
    , m_padding(padding)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(content);
    // A card spans the column it is in, as the settings card does; a caller may fix its width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    applyTheme();
}

QMarginsF CardView::shadowRoom() const
{
    if (!m_look.shadow)
        return {};
    return ThemePainting::shadowMargins(ThemeEnvironment::themeFor(this).shadow(*m_look.shadow));
}

QRectF CardView::cardRect() const
{
    return QRectF(rect()).marginsRemoved(shadowRoom());
}

void CardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ThemePainting::paintCard(painter, cardRect(), ThemeEnvironment::themeFor(this), m_look);
}

void CardView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void CardView::applyTheme()
{
    const double pad = ThemeEnvironment::themeFor(this).paddingOf(m_padding);
    const QMarginsF room = shadowRoom();
    layout()->setContentsMargins(qRound(room.left() + pad), qRound(room.top() + pad),
        qRound(room.right() + pad), qRound(room.bottom() + pad));
    update();
}

} // namespace tarnwick
