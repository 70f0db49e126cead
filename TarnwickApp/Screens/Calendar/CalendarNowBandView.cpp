/*
 * Paints a banner with a symbol, up to three texts and an optional button, above a row of three
 * figures. render() stores the band, replaces the button if needed, and then sets the height,
 * places the button and asks for a repaint. metrics() supplies the vertical measures to the size
 * hints, the button's placement and the painting, which keeps them in agreement. It reads both
 * m_band and m_button, so these have to be up to date before it is called.
 */
#include "TarnwickApp/Screens/Calendar/CalendarNowBandView.h"

#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Calendar/CalendarPainting.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tarnwick {
namespace {

constexpr double kSymbolFrame = 46;

double lineHeight(const QFont& font)
{
    return QFontMetricsF(font).height();
}

} // namespace

CalendarNowBandView::CalendarNowBandView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(CalendarIds::nowBand);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Works from top to bottom: padding, hero, gap, figures, padding. With a padding of 24, a hero of
// 90, a gap of 16 and figures of 50, the figures start at 130 and the total is 204.
CalendarNowBandView::Metrics CalendarNowBandView::metrics() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const auto& type = theme.typography;
    const double padding = theme.padding.xl;
    // A detail text reserves two lines even if it fits on one, so the height does not depend on
    // the width.
    const double texts = lineHeight(CalendarPainting::font(theme, 10.5, QFont::Bold))
        + lineHeight(type.font(FontStyleToken::titleScreen))
        + (m_band.detail.isEmpty() ? 0 : 2 * lineHeight(type.font(FontStyleToken::bodyLongForm)))
        + 2 * theme.spacing.xxs;
    // The hero is as high as the tallest of the symbol, the texts and the button; a missing button
    // counts as 0.
    const double hero
        = std::max({ kSymbolFrame, texts, m_button ? double(m_button->sizeHint().height()) : 0.0 });
    const double figures = lineHeight(type.font(FontStyleToken::titleSheet))
        + lineHeight(type.font(FontStyleToken::captionStrong)) + 2 * theme.padding.sm;
    const double figuresTop = padding + hero + theme.spacing.lg;
    return { padding, hero, figuresTop, figures, figuresTop + figures + padding };
}

QSize CalendarNowBandView::sizeHint() const
{
    return { 640, int(std::ceil(metrics().total)) };
}

QSize CalendarNowBandView::minimumSizeHint() const
{
    // The same height as in sizeHint(): a narrow band shortens its texts instead of growing.
    return { 320, int(std::ceil(metrics().total)) };
}

void CalendarNowBandView::render(const CalendarNowBand& band)
{
    // An equal band is not enough to stop here: before the first button exists, a band equal to
    // the initial one may still need it. So the button's presence must also match the action.
    if (band == m_band && (m_button != nullptr) == (band.action != CalendarNowBand::Action::none))
        return;
    // Also true when there is no button and none is wanted; the block below then creates nothing.
    const bool newButton
        = !m_button || band.actionLabel != m_band.actionLabel || band.action != m_band.action;
    m_band = band;
    if (newButton) {
        // Read before the old button is hidden, because hiding it takes its focus away. The new
        // button gets the focus back, so keyboard users keep their place.
        const bool hadFocus = m_button && m_button->hasFocus();
        if (m_button) {
            // Perhaps inside its own click: it goes once the event loop is back.
            m_button->hide();
            m_button->deleteLater();
            m_button = nullptr;
        }
        if (band.action != CalendarNowBand::Action::none) {
            m_button = new ButtonView(band.actionLabel,
                { ThemeButtonVariant::primaryWhite, ThemeButtonSize::m, ThemeButtonRole::regular }, this);
            m_button->setObjectName(CalendarIds::nowBandAction);
            connect(m_button, &QAbstractButton::clicked, this, [this] {
                // Reads the band at the time of the click. The button is kept while its label and
                // action stay the same, yet the item to skip may have changed since it was made.
                switch (m_band.action) {
                case CalendarNowBand::Action::openSessions:
                    Q_EMIT openSessionsRequested();
                    break;
                case CalendarNowBand::Action::skip:
                    if (m_band.skipItem)
                        Q_EMIT skipRequested(*m_band.skipItem);
                    break;
                case CalendarNowBand::Action::newSchedule:
                    Q_EMIT newScheduleRequested();
                    break;
                case CalendarNowBand::Action::none:
                    break;
                }
            });
            // A child created after its parent is already on screen stays hidden until it is shown
            // explicitly.
            m_button->show();
            if (hadFocus)
                m_button->setFocus();
        }
    }
    // The texts are only painted, so assistive tools learn them from the accessible name and
    // description.
    setAccessibleName(m_band.kicker + QStringLiteral(" · ") + m_band.headline);
    setAccessibleDescription(m_band.detail);
    // Comes after the button is settled, because its height may decide that of the hero.
    setFixedHeight(int(std::ceil(metrics().total)));
    // Needed even if the height stays the same: then no resize event follows, and a new button
    // would not be placed.
    placeButton();
    update();
}

void CalendarNowBandView::placeButton()
{
    if (!m_button)
        return;
    const Metrics m = metrics();
    const QSize size = m_button->sizeHint();
    // Puts the button at the trailing edge, centred in the hero. With a width of 640, a padding of
    // 24, a hero of 90 and a button of 120 by 36, it lands at x = 496 and y = 24 + 27 = 51.
    m_button->setGeometry(int(width() - m.padding - size.width()),
        int(m.padding + (m.heroHeight - size.height()) / 2), size.width(), size.height());
}

void CalendarNowBandView::resizeEvent(QResizeEvent*)
{
    placeButton();
}

void CalendarNowBandView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        placeButton();
        update();
    }
    QWidget::changeEvent(event);
}

void CalendarNowBandView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const auto& ds = theme.colours.ds;
    const auto& type = theme.typography;
    const Metrics m = metrics();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    QPainterPath shape;
    shape.addRoundedRect(bounds, theme.radii.lg, theme.radii.lg);
    // The clip rounds the corners of both background fills, which are plain rectangles.
    painter.setClipPath(shape);
    painter.fillRect(bounds, ds.brand.navy);
    painter.fillRect(bounds, theme.gradients.banner.brush(bounds));

    // The symbol.
    const QRectF symbolRect(
        m.padding, m.padding + (m.heroHeight - kSymbolFrame) / 2, kSymbolFrame, kSymbolFrame);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CalendarPainting::withOpacity(ds.text.onBrand, 0.14));
    painter.drawRoundedRect(symbolRect, theme.radii.md, theme.radii.md);
    const ImageResource symbol = m_band.symbol == CalendarNowBand::Symbol::locked
        ? ImageResources::Symbols::lockFill
        : m_band.symbol == CalendarNowBand::Symbol::past ? ImageResources::Icons::calendarLine
                                                         : ImageResources::Symbols::hourglass;
    const QImage image = ImageAssets::render(symbol, QSize(20, 20),
        m_band.symbolHighlighted ? ds.accent.yellow : ds.text.onBrand, devicePixelRatioF());
    painter.drawImage(QRectF(symbolRect.center() - QPointF(10, 10), QSizeF(20, 20)), image);

    // The texts.
    const double textLeft = symbolRect.right() + theme.spacing.lg;
    // Keeps the texts clear of the button, with a gap of 8 plus the large spacing. Without a
    // button they may run up to the band's padding.
    const double buttonWidth = m_button ? m_button->width() + 8 + theme.spacing.lg : 0;
    const double textWidth = std::max(0.0, width() - m.padding - buttonWidth - textLeft);
    const QFont kickerFont = CalendarPainting::font(theme, 10.5, QFont::Bold, 0.9);
    const QFont headlineFont = type.font(FontStyleToken::titleScreen);
    const QFont detailFont = type.font(FontStyleToken::bodyLongForm);
    // With a detail text this equals the texts' height in metrics(). Without one it is a single
    // small gap less, which the centring below splits between top and bottom.
    const double textsHeight = lineHeight(kickerFont) + lineHeight(headlineFont) + theme.spacing.xxs
        + (m_band.detail.isEmpty() ? 0 : theme.spacing.xxs + 2 * lineHeight(detailFont));
    double y = m.padding + std::max(0.0, (m.heroHeight - textsHeight) / 2);
    painter.setFont(kickerFont);
    painter.setPen(ds.accent.yellow);
    painter.drawText(QRectF(textLeft, y, textWidth, lineHeight(kickerFont)), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(kickerFont).elidedText(m_band.kicker, Qt::ElideRight, textWidth));
    y += lineHeight(kickerFont) + theme.spacing.xxs;
    painter.setFont(headlineFont);
    painter.setPen(ds.text.onBrand);
    painter.drawText(QRectF(textLeft, y, textWidth, lineHeight(headlineFont)),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(headlineFont).elidedText(m_band.headline, Qt::ElideRight, textWidth));
    y += lineHeight(headlineFont) + theme.spacing.xxs;
    if (!m_band.detail.isEmpty()) {
        painter.setFont(detailFont);
        painter.setPen(CalendarPainting::withOpacity(ds.text.onBrand, 0.8));
        // The detail wraps and is not elided; what goes beyond its two lines is cut off by the
        // rectangle.
        painter.drawText(QRectF(textLeft, y, textWidth, 2 * lineHeight(detailFont)),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_band.detail);
    }

    // The figures.
    const double spacing = theme.spacing.sm;
    // Three cells share the width left by two paddings and two gaps. For 640 with a padding of 24
    // and a gap of 8 a cell is (640 - 48 - 16) / 3 = 192 wide; the cells start at 24, 224 and 424,
    // and the last ends at 616.
    const double cellWidth = std::max(0.0, (width() - 2 * m.padding - 2 * spacing) / 3);
    const QFont valueFont = type.font(FontStyleToken::titleSheet);
    const QFont labelFont = type.font(FontStyleToken::captionStrong);
    int index = 0;
    // The list holds pointers, so the figures are not copied for the loop.
    for (const CalendarNowBand::Figure* figure : { &m_band.locked, &m_band.scheduled, &m_band.locks }) {
        const QRectF cell(
            m.padding + index++ * (cellWidth + spacing), m.figuresTop, cellWidth, m.figuresHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(CalendarPainting::withOpacity(ds.text.onBrand, 0.1));
        painter.drawRoundedRect(cell, theme.radii.md, theme.radii.md);
        // What remains inside the padding is exactly one value line and one label line high, as
        // metrics() adds up the same parts.
        const QRectF inner
            = cell.adjusted(theme.padding.md, theme.padding.sm, -theme.padding.md, -theme.padding.sm);
        painter.setFont(valueFont);
        painter.setPen(ds.text.onBrand);
        painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), lineHeight(valueFont)),
            Qt::AlignLeft | Qt::AlignVCenter, figure->value);
        painter.setFont(labelFont);
        painter.setPen(CalendarPainting::withOpacity(ds.text.onBrand, 0.7));
        painter.drawText(
            QRectF(inner.left(), inner.top() + lineHeight(valueFont), inner.width(), lineHeight(labelFont)),
            Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(labelFont).elidedText(figure->label, Qt::ElideRight, inner.width()));
    }
}

} // namespace tarnwick
