/*
 * Builds, paints and animates a card shown over the garden for a rare find or a new visitor. The
 * wording is fixed in the constructor; panelHeight measures those rows and paintEvent draws them
 * from the same list, so panel, text and button agree. One motion value runs the card's life: the
 * first show sends it from 0 to 1, leave sends it back to 0, and arrived acts at either end. While
 * it moves, the real button is hidden and painted as part of the panel. Closing is only requested
 * by signal; removing the card takes a call to leave.
 */
#include "TarnwickApp/Screens/Garden/GardenCardView.h"

#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickApp/Garden/GardenPalette.h"
#include "TarnwickApp/Screens/Garden/GardenBlur.h"
#include "TarnwickApp/Screens/Garden/GardenColours.h"
#include "TarnwickApp/Screens/Garden/GardenIds.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"
#include "TarnwickApp/Screens/Garden/GardenVisitorPaint.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/TabularText.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/ThemeShadow.h"
#include "TarnwickDesign/ThemeTypography.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tarnwick {

namespace {

constexpr double cardWidth = 380;
constexpr double cardTop = 36;
constexpr double cardPi = 3.14159265358979323846;

using gardenpaint::withOpacity;

const gardenpaint::GardenColours& colours()
{
    return gardenpaint::gardenColours();
}

// The gold capsule that closes the card.
class GardenCardButton final : public QAbstractButton
{
public:
    GardenCardButton(const QString& title, QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(title);
        setObjectName(gardenids::cardButton);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(title);
        setFont(ThemeTypography().font(FontStyleToken::labelControlM));
        setCursor(Qt::PointingHandCursor);
    }

    QSize sizeHint() const override
    {
        // The 8 extra each way is the 4 pixel margin that paintEvent trims off every side. The
        // capsule is then 42 high with 24 beside the text, and the focus ring has room outside it.
        return { fontMetrics().horizontalAdvance(text()) + 2 * 24 + 8, 42 + 8 };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF plate = QRectF(rect()).adjusted(4, 4, -4, -4);
        QPainterPath capsule;
        capsule.addRoundedRect(plate, plate.height() / 2, plate.height() / 2);
        painter.fillPath(capsule, withOpacity(colours().card.gold, isDown() ? 0.85 : 1));
        if (hasFocus())
            painter.strokePath(capsule, QPen(colours().white, 2.5));
        painter.setPen(gardenpaint::inkColor());
        painter.drawText(plate, Qt::AlignCenter, text());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Return and Enter go through click(), so they reach closeRequested by the same signal as
        // the mouse. Other keys, Space included, keep the base class's handling.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

// Three steps: a count of 1 or less gives 46, 2 to 5 gives 51.52, and 6 or more gives 57.73. The
// last step starts at the same count as the MASSIVE FIND kicker. Glow and sparkles scale with this
// radius.
double cardBerryRadius(int count)
{
    return count < 2 ? 46 : count < 6 ? 51.52 : 57.73;
}

// One row of text under the picture. `above` is added to the 6 pixels before every row, `pill`
// sets the text on a single line in a capsule, and a `tracking` of 0 leaves the font's letter
// spacing alone.
struct CardLine
{
    QString text;
    FontStyleToken style;
    QColor colour;
    double above = 0;
    bool pill = false;
    double tracking = 0;
};

} // namespace

// `first` is filled only for the first berry of a kind; a visitor's card leaves it empty, and
// cardLines then returns five rows instead of six.
GardenCardView::Texts GardenCardView::texts(const GardenCard& card)
{
    Texts texts;
    switch (card.kind) {
    case GardenCard::Kind::rare: {
        const BerryKind kind = berryKindOrBlueberry(card.berry.kindRaw);
        texts.kicker = card.berry.count >= 6 ? localized("Mac", "berries.card.massiveFind", "MASSIVE FIND")
                                             : localized("Mac", "berries.card.rareFind", "RARE FIND");
        texts.title = berrykind::name(kind);
        texts.line = berrykind::line(kind);
        // The count is widened to 64 bits before the multiplication, so a large find does not
        // overflow an int on the way.
        texts.weight = berryWeightText(qint64(card.berry.count) * berrykind::grams(kind));
        const QString odds = berrykind::oddsText(berrykind::odds(kind));
        if (const std::optional<BerrySeason> season = berrykind::season(kind))
            texts.odds = localized("Mac", "berries.card.seasonOdds", "%1 only · about %2")
                             .arg(berrySeasonName(*season), odds);
        else
            texts.odds = localized("Mac", "berries.card.odds", "About %1").arg(odds);
        if (card.first)
            texts.first
                = localized("Mac", "berries.card.firstOne", "Your first one. It's in your berry book now.");
        texts.button = localized("Mac", "berries.card.intoTheJar", "Into the jar");
        break;
    }
    case GardenCard::Kind::visitor:
        texts.kicker = localized("Mac", "berries.card.newVisitor", "NEW VISITOR");
        texts.title = berryvisitor::movedInText(card.visitor);
        texts.line = berryvisitor::line(card.visitor);
        texts.weight = localized("Mac", "berries.card.visitorWeight", "%1 picked")
                           .arg(berryWeightText(berryvisitor::threshold(card.visitor)));
        texts.odds = berryvisitor::stayText(card.visitor);
        texts.button = localized("Mac", "berries.card.sayHello", "Say hello");
        break;
    }
    return texts;
}

// The clock is kept by reference and must outlive the card; the timer factory is used only here.
// m_shownAt is the fixed moment that reduced motion paints.
GardenCardView::GardenCardView(
    const GardenCard& card, const Clock& clock, TimerFactory& timers, bool reduceMotion, QWidget* parent)
    : QWidget(parent)
    , m_card(card)
    , m_texts(texts(card))
    , m_clock(clock)
    , m_timer(timers.makeTimer())
    , m_reduceMotion(reduceMotion)
    , m_shownAt(clock.now())
{
    setObjectName(gardenids::card);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_texts.title);
    m_button = new GardenCardButton(m_texts.button, this);
    connect(m_button, &QAbstractButton::clicked, this, &GardenCardView::closeRequested);
    // Focus given to the card lands on the button. showEvent and leave remove the proxy while the
    // button is hidden, so focus is not sent to a widget that cannot take it.
    setFocusProxy(m_button);
    // Drawn whole until it is first shown (a picture of it, for one); it comes in from there.
    m_appear = new MotionValue(this, 1.0, UnderReducedMotion::play);
    connect(m_appear, &MotionValue::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_appear, &MotionValue::arrived, this, &GardenCardView::arrived);
}

// The flag is set before the motion starts, because off screen the motion can end at once and
// arrived removes the card only when m_leaving is set. Clicks pass through the fading card to what
// lies under it.
void GardenCardView::leave()
{
    m_leaving = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusProxy(nullptr);
    m_button->hide();
    m_appear->animateTo(0.0, 0.2, QEasingCurve(QEasingCurve::OutCubic));
}

// Ends either motion. The comparisons are exact, so they rely on the motion reporting its target
// itself. Reaching 0 without leaving, or 1 after leaving began, matches neither branch.
// deleteLater is needed because the call comes from a signal of m_appear, which is deleted with
// the card.
void GardenCardView::arrived(double appearance)
{
    if (m_leaving && appearance == 0.0) {
        hide();
        deleteLater();
    } else if (!m_leaving && appearance == 1.0 && m_button->isHidden()) {
        // Read before the proxy is set again, since hasFocus() follows the proxy and would then
        // ask about the button. Focus moves on only if the card held it, so no other widget loses
        // it.
        const bool focused = hasFocus();
        m_button->show();
        setFocusProxy(m_button);
        if (focused)
            m_button->setFocus();
    }
}

// The motion is deleted here, while the card's members still exist. Left to the QWidget
// destructor, which deletes the children, it would end after they are gone.
GardenCardView::~GardenCardView()
{
    // Closing the window as it goes ends the motion: nothing of this card may answer that.
    delete m_appear;
}

bool GardenCardView::ticking() const
{
    return m_timer->isActive();
}

void GardenCardView::updateTicking()
{
    const bool run = isVisible() && !m_reduceMotion && window() && !window()->isMinimized();
    if (!run) {
        m_timer->stop();
    } else if (!m_timer->isActive()) {
        // Asks for only the top 260 pixels of the panel, where the rays reach down to 4 + 110 +
        // 108 = 222. The 380 repeats cardWidth, so the two must change together.
        m_timer->start(33, [this] { update(QRect(panelRect().toAlignedRect().topLeft(), QSize(380, 260))); });
    }
}

// The entrance plays on the first show only: m_cameIn stops a later show from repeating it. With
// the button hidden, the card takes the focus itself, so Return works during the motion too.
void GardenCardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_leaving && !m_cameIn) {
        m_cameIn = true;
        // While the card moves its button is drawn with it, in the panel's scale, and takes no clicks.
        m_button->hide();
        setFocusProxy(nullptr);
        m_appear->setValue(0.0);
        m_appear->springTo(1.0, { 0.45, 0.75 });
    }
    if (m_button->isVisible())
        m_button->setFocus();
    else
        setFocus();
    updateTicking();
}

void GardenCardView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateTicking();
}

namespace {

// The rows from top to bottom. panelHeight and paintEvent both read this list, so a row added here
// is measured and drawn alike.
QList<CardLine> cardLines(const GardenCardView::Texts& texts, bool rare)
{
    QList<CardLine> lines { { texts.kicker, FontStyleToken::captionStrong, colours().card.gold, 0, false,
                                1.4 },
        { texts.title, FontStyleToken::titleMoment, colours().white },
        { texts.line, FontStyleToken::bodyLongForm, withOpacity(colours().white, 0.86) },
        { texts.weight, FontStyleToken::captionStrong, colours().white, 8, true },
        { texts.odds, FontStyleToken::captionStrong,
            rare ? colours().card.rareOdds : colours().card.everydayOdds } };
    if (texts.first)
        lines.append({ *texts.first, FontStyleToken::bodyStrong, colours().white, 8 });
    return lines;
}

// The panel's shadow: black at 0.45, blurred 40, dropped 20.
const ThemeShadow& panelShadow()
{
    static const ThemeShadow shadow(
        { ThemeShadow::Layer::drop(withOpacity(colours().card.shadow, 0.45), 40, 0, 20) });
    return shadow;
}

// The box is 10000 high so that wrapped text is measured in full at the given width. A pill
// ignores the width: one line of the font plus 4 pixels above and below.
double cardTextHeight(const CardLine& line, double width)
{
    const QFontMetricsF metrics(ThemeTypography().font(line.style));
    const QRectF box
        = metrics.boundingRect(QRectF(0, 0, width, 10000), Qt::AlignHCenter | Qt::TextWordWrap, line.text);
    return line.pill ? metrics.height() + 8 : box.height();
}

} // namespace

// Must add up the same steps as the drawing loop in paintEvent. With five rows and a 50 high
// button: 224 for the picture, 5 * 6 + 8 for gaps and 16 + 50 + 26 around the button make 354,
// plus the rows' own heights.
double GardenCardView::panelHeight() const
{
    const double inner = cardWidth - 56;
    double height = 4 + 220;
    for (const CardLine& line : cardLines(m_texts, m_card.kind == GardenCard::Kind::rare))
        height += 6 + line.above + cardTextHeight(line, inner);
    return height + 16 + m_button->sizeHint().height() + 26;
}

QRectF GardenCardView::panelRect() const
{
    return { (width() - cardWidth) / 2, cardTop, cardWidth, panelHeight() };
}

// The panel is centred across the width, so the button has to follow each resize: in a card 1000
// wide the panel starts at 310. The 26 below the button is the one panelHeight ends with.
void GardenCardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRectF panel = panelRect();
    const QSize button = m_button->sizeHint();
    m_button->setGeometry(qRound(panel.center().x() - button.width() / 2.0),
        qRound(panel.bottom() - 26 - button.height()), button.width(), button.height());
}

void GardenCardView::paintPicture(QPainter& painter, const QPointF& c, double t) const
{
    QRadialGradient rays(c, 108, c);
    rays.setColorAt(30.0 / 108, withOpacity(colours().white, 0.16));
    rays.setColorAt(1, withOpacity(colours().white, 0));
    QPainterPath wedges;
    for (int i = 0; i < 12; ++i) {
        // Twelve wedges stand 30 degrees apart and each is about 13 wide, so the gaps are wider
        // than the rays. At 0.3 radians a second a full turn takes about 21 seconds.
        const double a = i * cardPi / 6 + 0.3 * t;
        wedges.moveTo(c);
        wedges.lineTo(c + 108 * QPointF(std::cos(a), std::sin(a)));
        wedges.lineTo(c + 108 * QPointF(std::cos(a + cardPi / 14), std::sin(a + cardPi / 14)));
        wedges.closeSubpath();
    }
    painter.fillPath(wedges, rays);
    painter.save();
    painter.setOpacity(0.07);
    QPainterPath halo;
    halo.addEllipse(c, 66, 66);
    painter.fillPath(halo, colours().white);
    painter.restore();
    const double bob = m_reduceMotion ? 0 : 5 * std::sin(2 * t);
    if (m_card.kind == GardenCard::Kind::visitor) {
        painter.save();
        painter.translate(c.x(), c.y() + 4 + bob);
        painter.scale(1.36, 1.36);
        gardenpaint::visitorPortrait(painter, m_card.visitor, m_reduceMotion ? 0 : t);
        painter.restore();
        return;
    }
    const BerryKind kind = berryKindOrBlueberry(m_card.berry.kindRaw);
    const double d = cardBerryRadius(m_card.berry.count);
    const QPointF p(c.x(), c.y() + bob);
    const bool rare = berrykind::isRare(kind);
    if (rare) {
        // Drawn before the berry, so it lies behind. The pulse, from 0.32 to 0.78, changes only
        // the opacity, which lets every frame reuse the blurred disc already made for this radius
        // and colour.
        gardenpaint::blurredDisc(painter, p, 1.85 * d, 0.45 * d, gardenpaint::color(berrykind::glow(kind)),
            0.32 + 0.46 * (0.5 + 0.5 * std::sin(2.4 * t)));
    }
    gardenpaint::berry(painter, kind, true, std::nullopt, gardenpaint::inkColor(), p.x(), p.y(), d, t,
        gardenpaint::berryLineWidth(d));
    if (!rare)
        return;
    const double u = 2.8 * t;
    // Each entry is a phase, an offset and an arm length, the last two in berry radii. Phases a
    // third of a cycle apart make the sparkles peak in turn. At radius 46 the first one's arm
    // swings between about 10.5 and 17.5 pixels.
    const std::tuple<double, QPointF, double> sparkles[]
        = { { 0, { 1.25, -0.95 }, 0.38 }, { 2.1, { -1.3, -0.2 }, 0.26 }, { 4.2, { 0.95, 0.95 }, 0.22 } };
    for (const auto& [phi, offset, arm] : sparkles) {
        const double q = 0.5 + 0.5 * std::sin(u + phi);
        const QPointF at = p + d * offset;
        painter.save();
        painter.setOpacity(0.2 + 0.8 * q);
        painter.fillPath(gardenpaint::sparklePath(at.x(), at.y(), (0.6 + 0.4 * q) * arm * d),
            gardenpaint::color(sparkleColour(kind)));
        painter.restore();
    }
}

void GardenCardView::paintEvent(QPaintEvent*)
{
    const double appearance = m_appear->value();
    if (appearance <= 0.0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A spring may carry the value past 1; opacity is capped there, while the scale below follows
    // the overshoot.
    painter.setOpacity(std::min(appearance, 1.0));
    QRadialGradient backdrop(
        QPointF(width() * 0.5, height() * 0.12), 600, QPointF(width() * 0.5, height() * 0.12));
    backdrop.setColorAt(10.0 / 600, withOpacity(colours().card.backdropNear, 0.5));
    backdrop.setColorAt(1, withOpacity(colours().card.backdropFar, 0.8));
    painter.fillRect(rect(), backdrop);

    const QRectF panel = panelRect();
    // Scales about the panel's centre, so halfway in it stands at 0.925. The backdrop is already
    // painted and keeps its size; everything drawn after this, the button included, moves with the
    // panel.
    if (appearance != 1.0 && !m_reduceMotion) {
        const double scale = 0.85 + 0.15 * appearance;
        painter.translate(panel.center());
        painter.scale(scale, scale);
        painter.translate(-panel.center());
    }
    const bool rare = m_card.kind == GardenCard::Kind::rare;
    QLinearGradient fill(panel.topLeft(), panel.bottomRight());
    fill.setColorAt(0, rare ? colours().card.rareTop : colours().card.everydayTop);
    fill.setColorAt(1, rare ? colours().card.rareBottom : colours().card.everydayBottom);
    QPainterPath shape;
    shape.addRoundedRect(panel, 28, 28);
    ThemePainting::paintShadow(painter, shape, panelShadow());
    painter.fillPath(shape, fill);

    // Under reduced motion the time stays at the moment the card was made, so each repaint gives
    // the same picture.
    const double t = m_reduceMotion ? berrySecondsSinceReferenceDate(m_shownAt)
                                    : berrySecondsSinceReferenceDate(m_clock.now());
    paintPicture(painter, { panel.center().x(), panel.top() + 4 + 110 }, t);

    const double inner = cardWidth - 56;
    double y = panel.top() + 4 + 220;
    for (const CardLine& line : cardLines(m_texts, rare)) {
        y += 6 + line.above;
        QFont font = ThemeTypography().font(line.style);
        if (line.tracking != 0)
            font.setLetterSpacing(QFont::AbsoluteSpacing, line.tracking);
        painter.setFont(font);
        const double h = cardTextHeight(line, inner);
        if (line.pill) {
            // Digits of equal width, so a weight reads like the others.
            const double textWidth = TabularText::width(font, line.text);
            const double w = textWidth + 32;
            QPainterPath capsule;
            const QRectF pill(panel.center().x() - w / 2, y, w, h);
            capsule.addRoundedRect(pill, h / 2, h / 2);
            painter.fillPath(capsule, withOpacity(colours().white, 0.14));
            painter.setPen(line.colour);
            // Centres the text's height on the pill: with an ascent of 12 and a descent of 4 the
            // baseline sits 4 below the middle.
            const QFontMetricsF metrics(font);
            TabularText::draw(painter, font, line.text,
                { pill.center().x() - textWidth / 2,
                    pill.center().y() + (metrics.ascent() - metrics.descent()) / 2 });
        } else {
            painter.setPen(line.colour);
            painter.drawText(
                QRectF(panel.left() + 28, y, inner, h), Qt::AlignHCenter | Qt::TextWordWrap, line.text);
        }
        y += h;
    }
    // Stands in for the hidden button during a motion, with the painter's scale and opacity.
    // Leaving out DrawWindowBackground keeps the corners around the capsule clear.
    if (m_button->isHidden())
        m_button->render(&painter, m_button->pos(), QRegion(), QWidget::DrawChildren);
}

// Tests against the panel at full size, even while it is drawn smaller. Every press is accepted,
// so one on the panel does nothing and does not travel on to the parent.
void GardenCardView::mousePressEvent(QMouseEvent* event)
{
    if (!panelRect().contains(event->position()))
        Q_EMIT closeRequested();
    event->accept();
}

void GardenCardView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tarnwick
