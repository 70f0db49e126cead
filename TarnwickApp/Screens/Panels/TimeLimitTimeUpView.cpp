/*
 * Shows the model's card with real widgets for the title, line and buttons, while the background,
 * mascot and kicker are painted around them. The model's cardChanged leads to render(), which
 * fills and lays out the widgets and asks for a repaint; clicks go straight back to the model.
 * Painting reads the title's laid-out geometry, so layout has to come before it. The model is held
 * by reference and must outlive the view.
 */
#include "TarnwickApp/Screens/Panels/TimeLimitTimeUpView.h"

#include "TarnwickApp/Presenters/TimeLimitTimeUpModel.h"
#include "TarnwickApp/Screens/Panels/Motion.h"
#include "TarnwickApp/Screens/Panels/MotionPalette.h"
#include "TarnwickApp/Screens/Panels/PanelsIds.h"
#include "TarnwickApp/Screens/Panels/TimeLimitCardButton.h"
#include "TarnwickApp/Screens/Panels/TimeLimitCardPainting.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/PobbiRig.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {

namespace {
constexpr double cardWidth = 520;
constexpr double cardHeight = 240;
constexpr double padding = 28;
constexpr double mascotSize = 120;
constexpr double kTimeUpCardRadius = 28;
constexpr int kickerHeight = 15;

// A wrapping label in the panels' ink at the given opacity. Plain text format shows any markup in
// the card's texts literally instead of interpreting it.
QLabel* whiteLabel(const QFont& font, double alpha, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    QPalette palette = label->palette();
    QColor colour(MotionPalette::ink());
    colour.setAlphaF(float(alpha));
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}
} // namespace

TimeLimitTimeUpView::TimeLimitTimeUpView(TimeLimitTimeUpModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_title(whiteLabel(motion::panelFont(22, QFont::Bold), 1.0, this))
    , m_line(whiteLabel(motion::panelFont(14, QFont::Normal), 0.72, this))
    , m_first(new TimeLimitCardButton(false, this))
    , m_second(new TimeLimitCardButton(true, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_first->setObjectName(QLatin1String(PanelsIds::timeUpFirstButton));
    m_second->setObjectName(QLatin1String(PanelsIds::timeUpSecondButton));

    // The text column beside the mascot, inside the card's padding; the kicker is painted above it.
    auto* outer = new QHBoxLayout(this);
    // Both margins come to 48: 20 px around the card in a 560 × 280 view plus 28 px of padding.
    // The left one grows to 48 + 120 + 24 = 192 to clear the mascot.
    const int marginX = int((560 - cardWidth) / 2 + padding);
    const int marginY = int((280 - cardHeight) / 2 + padding);
    outer->setContentsMargins(marginX + int(mascotSize) + 24, marginY, marginX, marginY);
    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    // This stretch and the one after the buttons share the spare height, which keeps the column
    // vertically centred.
    column->addStretch();
    // The kicker is painted, not a widget, so the layout has to be told to keep height for it.
    column->addSpacing(kickerHeight);
    column->addWidget(m_title);
    column->addWidget(m_line);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addWidget(m_first);
    buttons->addWidget(m_second);
    buttons->addStretch();
    column->addLayout(buttons);
    column->addStretch();
    outer->addLayout(column, 1);

    connect(m_first, &QAbstractButton::clicked, &m_model, &TimeLimitTimeUpModel::pressFirst);
    connect(m_second, &QAbstractButton::clicked, &m_model, &TimeLimitTimeUpModel::pressSecond);
    connect(&m_model, &TimeLimitTimeUpModel::cardChanged, this, &TimeLimitTimeUpView::render);
    // The model may already hold a card, for which no further signal would come.
    render();
}

QRectF TimeLimitTimeUpView::cardRect() const
{
    return cardRectIn(size());
}

// Centres the fixed-size card, so a 560 × 280 view puts it at (20, 20). Painting and cardShape()
// both use this, which keeps the window's cut aligned with the painted card.
QRectF TimeLimitTimeUpView::cardRectIn(const QSize& size)
{
    return { (size.width() - cardWidth) / 2.0, (size.height() - cardHeight) / 2.0, cardWidth, cardHeight };
}

// Uses the radius that paintEvent() uses; a different one would clip the card's corners or leave
// bare ones when the window is cut to this shape.
QPainterPath TimeLimitTimeUpView::cardShape(const QSize& size)
{
    QPainterPath path;
    path.addRoundedRect(cardRectIn(size), kTimeUpCardRadius, kTimeUpCardRadius);
    return path;
}

// Brings the widgets in line with the model. Without a card they are hidden and keep their old
// texts, and paintEvent() draws nothing, so the view is empty.
void TimeLimitTimeUpView::render()
{
    const bool shown = m_model.card().has_value();
    for (QWidget* child : std::initializer_list<QWidget*> { m_title, m_line, m_first, m_second })
        child->setVisible(shown);
    if (shown) {
        m_title->setText(m_model.card()->title);
        m_line->setText(m_model.card()->line);
        m_first->setText(m_model.firstButtonText());
        m_second->setText(m_model.secondButtonText());
        m_first->updateGeometry();
        m_second->updateGeometry();
    }
    // Lay the buttons out at once so they take clicks as soon as the card shows.
    layout()->activate();
    // The background, mascot and kicker belong to this view's own painting, so changing the
    // children does not refresh them.
    update();
}

// Reads the texts from the model again after a language change; the repaint that render() asks for
// looks up the kicker anew.
void TimeLimitTimeUpView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        render();
}

void TimeLimitTimeUpView::paintEvent(QPaintEvent*)
{
    if (!m_model.card())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    // Drawn in the parent, so it lies beneath the labels and buttons, which paint after it.
    TimeLimitCardPainting::paintBackground(painter, card, kTimeUpCardRadius, &ThemeShadows::panelTimeUpCard);
    // The resting pose, with no lift, squash or tilt. In a 560 × 280 view the mascot spans x from
    // 48 to 168, ending 24 px before the text column.
    PobbiRig { mascotSize, 0, 1, 0 }.paint(
        painter, QPointF(card.left() + padding, card.center().y() - mascotSize / 2));
    const QRect title = m_title->geometry();
    // Follows the title wherever the layout centres it: the kicker's 15 px row ends 10 px above
    // the title.
    TimeLimitCardPainting::paintKicker(painter, QPointF(title.left(), title.top() - 10 - kickerHeight),
        title.width(), localized("Mac", "timeLimits.card.kicker", "TIME LIMIT"));
}

} // namespace tarnwick
