/*
 * Draws menus, check boxes, closed combo boxes, scroll bars and tool tips in the theme's colours
 * and leaves the remaining elements to Qt's Fusion style. The overrides pick the cases and the
 * helpers in the anonymous namespace do most of the painting. Three steps have to agree for each
 * control: sizeFromContents() reserves the space, subElementRect() or subControlRect() places the
 * parts in it, and the draw methods paint them there. The theme is looked up on each call and not
 * stored, so a repaint is enough to pick up a new one.
 */
#include "TarnwickDesign/ThemeProxyStyle.h"

#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/FocusRings.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QtMath>
#include <algorithm>

namespace tarnwick {
namespace {

constexpr int kScrollBarExtent = 10;
constexpr int kIndicatorSide = 16;
constexpr double kIndicatorRadius = 4;
// A combo box is the kit's input field: as tall as a text field, with its chevron at the end.
constexpr int kFieldHeight = 32;
// Also the side of the arrow at the end of a submenu row.
constexpr int kChevronSide = 10;
// A menu row: as tall as a list row of the kit, the tick in a column of its own.
constexpr int kMenuRowHeight = 28;
// Serves as the margin of the menu panel, as the space above and below a row's content and,
// halved, as the side inset of the selected row's fill.
constexpr int kMenuMargin = 4;

// A symbol of the kit in the theme's text colour, drawn at whatever size and pixel ratio it is asked for.
class SymbolIconEngine final : public QIconEngine
{
public:
    explicit SymbolIconEngine(const ImageResource& symbol)
        : m_symbol(symbol)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The symbol is rendered at the device's pixel ratio so that it stays sharp on a
        // high-density screen; a painter without a device counts as 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawImage(rect, ImageAssets::render(m_symbol, rect.size(), tint(mode), ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        // render() takes a logical size and the ratio apart, so the device size is divided first:
        // 32 by 32 at scale 2 becomes a 16 by 16 symbol rendered at ratio 2.
        return QPixmap::fromImage(
            ImageAssets::render(m_symbol, (QSizeF(size) / scale).toSize(), tint(mode), scale));
    }

    // The caller owns the copy, as QIconEngine requires.
    QIconEngine* clone() const override { return new SymbolIconEngine(m_symbol); }

private:
    static QColor tint(QIcon::Mode mode)
    {
        // Read at each paint and not when the icon is made, so an icon created under the light
        // theme is tinted for the dark one after a change.
        const Theme& theme = ThemeEnvironment::current();
        return theme.colour(
            mode == QIcon::Disabled ? TARNWICK_COLOUR(ds.text.disabled) : TARNWICK_COLOUR(ds.text.primary));
    }

    ImageResource m_symbol;
};

const Theme& styleTheme(const QWidget* widget)
{
    // Qt may call a style without a widget; the application-wide theme stands in then.
    return widget ? ThemeEnvironment::themeFor(widget) : ThemeEnvironment::current();
}

void paintCheckIndicator(QPainter& painter, const QStyleOption& option, const Theme& theme)
{
    // A partly checked box (State_NoChange) gets the same fill as a checked one; only the mark
    // inside differs.
    const bool on = option.state & (QStyle::State_On | QStyle::State_NoChange);
    const bool enabled = option.state & QStyle::State_Enabled;
    const double stroke = theme.strokes.sm;
    // A pen paints half its width on each side of the path. Pulling the box in by half the stroke
    // keeps the outline inside the option's rectangle: a stroke of 2 moves each edge in by 1.
    const QRectF box = QRectF(option.rect).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!enabled)
        painter.setOpacity(theme.stateConstants.disabledOpacity);
    const QPainterPath shape = ThemePainting::roundedRect(box, kIndicatorRadius);
    if (on) {
        painter.fillPath(shape, theme.colour(TARNWICK_COLOUR(ds.brand.indigo)));
        QPen mark(theme.colour(TARNWICK_COLOUR(ds.text.onBrand)), stroke, Qt::SolidLine, Qt::RoundCap,
            Qt::RoundJoin);
        painter.setPen(mark);
        // The mark keeps 22 percent of the box free on each side, so in a box 15 wide it starts
        // 3.3 from the edge and is 8.4 wide.
        const QRectF r = box.adjusted(
            box.width() * 0.22, box.height() * 0.22, -box.width() * 0.22, -box.height() * 0.22);
        if (option.state & QStyle::State_NoChange) {
            // Partly checked: a level dash through the middle.
            painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        } else {
            QPainterPath tick;
            // The tick starts at the left edge at half height, turns at the bottom 38 percent of
            // the way across and ends in the top right corner.
            tick.moveTo(r.left(), r.center().y());
            tick.lineTo(r.left() + r.width() * 0.38, r.bottom());
            tick.lineTo(r.right(), r.top());
            painter.drawPath(tick);
        }
    } else {
        painter.fillPath(shape, theme.colour(TARNWICK_COLOUR(ds.surface.card)));
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.border.control)), stroke));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
    // Also takes back the disabled opacity, which would otherwise fade whatever the caller draws
    // next.
    painter.restore();
}

// The list a combo box opens (its view sits in the popup the box owns).
bool inComboList(const QWidget* widget)
{
    // The view's parent is the popup and the popup's parent is the box, hence two steps up.
    // qobject_cast gives null for a null pointer, so a view whose parent has no parent simply
    // counts as not in a combo list.
    return widget && widget->parentWidget()
        && qobject_cast<const QComboBox*>(widget->parentWidget()->parentWidget());
}

// Takes a pointer to a member of ThemePadding, so callers name the token they want, and rounds it
// to whole pixels for the QRect arithmetic of the layout.
int padding(const Theme& theme, double ThemePadding::*token)
{
    return qRound(theme.padding.*token);
}

void paintTick(QPainter& painter, const QRectF& r, const QColor& colour, double width)
{
    // Same proportions as the tick in paintCheckIndicator(), but the caller chooses the rectangle,
    // the colour and the width, since menu rows have no box around it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(r.left(), r.center().y());
    tick.lineTo(r.left() + r.width() * 0.38, r.bottom());
    tick.lineTo(r.right(), r.top());
    painter.drawPath(tick);
    painter.restore();
}

// The combo box as the kit's field: the card colour inside the control edge, the chevron at the end,
// the focus ring around it when the keyboard holds it.
void paintComboField(
    QPainter& painter, const QStyleOptionComboBox& option, const QRect& arrow, const Theme& theme)
{
    const bool enabled = option.state & QStyle::State_Enabled;
    // A disabled field does not answer to the pointer, even if the state says it is over it.
    const bool hover = enabled && (option.state & QStyle::State_MouseOver);
    const double stroke = theme.strokes.hairline;
    const double room = ThemePainting::focusRingRoom(theme);
    // The field is drawn smaller than its rectangle so that the focus ring fits around it.
    // sizeFromContents() adds the same room to the size, so the field itself does not shrink.
    const QRectF field = QRectF(option.rect).adjusted(room, room, -room, -room);
    const double radius = theme.radii.sm;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!enabled)
        painter.setOpacity(theme.stateConstants.disabledOpacity);
    // The path runs through the middle of the outline, half a stroke inside the field, so its
    // radius is smaller by the same amount and the outer edge keeps the full radius.
    const QPainterPath shape = ThemePainting::roundedRect(
        field.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2), radius - stroke / 2);
    painter.fillPath(shape, theme.colour(TARNWICK_COLOUR(ds.surface.card)));
    painter.setPen(QPen(
        theme.colour(hover ? TARNWICK_COLOUR(ds.text.brand) : TARNWICK_COLOUR(ds.border.control)), stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    const QImage chevron = ImageAssets::render(ImageResources::Symbols::chevronDown,
        QSize(kChevronSide, kChevronSide), theme.colour(TARNWICK_COLOUR(ds.text.secondary)),
        painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    // QRect::center() gives a whole pixel, and the 0.5 moves to that pixel's middle. An arrow area
    // 21 wide from 0 has its centre at 10, so the chevron runs from 5.5 to 15.5, evenly around
    // 10.5.
    const QRectF mark(
        QPointF(arrow.center().x() - kChevronSide / 2.0 + 0.5, arrow.center().y() - kChevronSide / 2.0 + 0.5),
        QSizeF(kChevronSide, kChevronSide));
    painter.drawImage(mark, chevron);
    painter.restore();
    // Painted after restore(), so the ring is not subject to the opacity set above, and around the
    // field, in the room kept free for it.
    if (option.state & QStyle::State_HasFocus)
        ThemePainting::paintFocusRing(painter, field, radius, theme);
}

void paintMenuItem(QPainter& painter, const QStyleOptionMenuItem& item, const Theme& theme)
{
    const QRect r = item.rect;
    const int side = padding(theme, &ThemePadding::md);
    painter.save();
    // Every row lays down the card colour first, separators and unselected rows included, because
    // the selection fill below does not reach the row's edges.
    painter.fillRect(r, theme.colour(TARNWICK_COLOUR(ds.surface.card)));
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        const double line = theme.strokes.hairline;
        if (item.text.isEmpty()) {
            // A separator without text is one thin line, kept clear of both sides by the padding.
            painter.fillRect(QRectF(r.left() + side, r.center().y(), r.width() - 2 * side, line),
                theme.colour(TARNWICK_COLOUR(ds.border.default_)));
        } else {
            // A section's heading: small, quieter text, as the kit heads the groups of a list.
            painter.setFont(theme.typography.font(FontStyleToken::captionStrong));
            painter.setPen(theme.colour(TARNWICK_COLOUR(ds.text.secondary)));
            painter.drawText(r.adjusted(side, 0, -side, 0),
                Qt::AlignVCenter | Qt::AlignLeft | Qt::TextHideMnemonic,
                item.fontMetrics.elidedText(item.text, Qt::ElideRight, r.width() - 2 * side));
        }
        painter.restore();
        return;
    }
    const bool enabled = item.state & QStyle::State_Enabled;
    // A disabled row is never shown as selected, even when the keyboard has reached it.
    const bool selected = enabled && (item.state & QStyle::State_Selected);
    if (selected) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The fill is inset by 2 at the sides and 1 above and below, so the fills of neighbouring
        // rows would not touch.
        painter.fillPath(
            ThemePainting::roundedRect(
                QRectF(r).adjusted(kMenuMargin / 2.0, 1, -kMenuMargin / 2.0, -1), theme.radii.xs),
            theme.colour(TARNWICK_COLOUR(ds.brand.indigo)));
    }
    // One ink for the label, the tick and the submenu arrow, so they stay readable together on the
    // brand fill.
    const QColor ink = !enabled ? theme.colour(TARNWICK_COLOUR(ds.text.disabled))
        : selected              ? theme.colour(TARNWICK_COLOUR(ds.text.onBrand))
                                : theme.colour(TARNWICK_COLOUR(ds.text.primary));
    // x runs from left to right: each part that takes up room moves it on, and the label starts
    // where it ends up.
    int x = r.left() + side;
    if (item.menuHasCheckableItems) {
        if (item.checked) {
            const QRectF box(x, r.center().y() - kIndicatorSide / 2.0, kIndicatorSide, kIndicatorSide);
            // Leaves the tick 10 wide and 8 high within the 16 by 16 column.
            paintTick(painter, box.adjusted(3, 4, -3, -4), ink, theme.strokes.sm);
        }
        // Moved on for unchecked rows as well, so that all labels of a menu with checkable items
        // line up. sizeFromContents() adds the same amount to the width.
        x += kIndicatorSide + padding(theme, &ThemePadding::sm);
    }
    QString text = item.text;
    QString shortcut;
    // Qt passes the label and the shortcut as one string with a tab between them: "Copy\tCtrl+C"
    // gives the label "Copy" and the shortcut "Ctrl+C". Without a tab the shortcut stays empty.
    if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
        shortcut = text.mid(tab + 1);
        text.truncate(tab);
    }
    const QRect textRect(x, r.top(), r.right() - side - x, r.height());
    painter.setFont(item.font);
    painter.setPen(ink);
    // TextShowMnemonic turns the ampersand of "&Open" into an underlined O; the shortcut below is
    // drawn without that flag.
    painter.drawText(
        textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic | Qt::TextSingleLine, text);
    if (!shortcut.isEmpty()) {
        // The shortcut is quieter than the label on a plain row. On a selected or disabled row it
        // keeps the row's ink.
        if (!selected && enabled)
            painter.setPen(theme.colour(TARNWICK_COLOUR(ds.text.secondary)));
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, shortcut);
    }
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        const QImage chevron
            = ImageAssets::render(ImageResources::Symbols::chevronRight, QSize(kChevronSide, kChevronSide),
                ink, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
        // QRect::right() is the last pixel inside, hence the + 1. In a row 200 wide with a padding
        // of 12 the arrow starts at 199 - 12 - 10 + 1 = 178 and ends at 188, 12 before the edge.
        painter.drawImage(QRectF(r.right() - side - kChevronSide + 1,
                              r.center().y() - kChevronSide / 2.0 + 0.5, kChevronSide, kChevronSide),
            chevron);
    }
    painter.restore();
}

// The file dialog Qt draws itself opens narrower than its columns: the name takes the room left and
// the others as much as they need, so no date is cut. Done when it shows, after it has put back the
// columns it remembered.
void fitFileDialogColumns(QFileDialog* dialog)
{
    for (auto* view : dialog->findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        // Otherwise the last column would take the spare width that is meant for the name column.
        header->setStretchLastSection(false);
        // Sets the mode for all columns, so it has to come before the name column gets its own.
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Setting the mode of a single section needs that section to exist, and a header without a
        // model has none yet.
        if (header->count() > 0)
            header->setSectionResizeMode(0, QHeaderView::Stretch);
        // This runs each time the dialog is shown; the property on the header keeps the connection
        // from being made a second time.
        if (!header->property("tarnwickFitted").toBool()) {
            header->setProperty("tarnwickFitted", true);
            // Columns that appear later start with the general mode, so the first one has to be
            // stretched again. With the header as the context object the connection ends together
            // with it.
            QObject::connect(header, &QHeaderView::sectionCountChanged, header, [header] {
                if (header->count() > 0)
                    header->setSectionResizeMode(0, QHeaderView::Stretch);
            });
        }
    }
}

} // namespace

// Fusion ships with Qt Widgets on every platform, so the parts not drawn here look alike
// everywhere. QProxyStyle takes ownership of the style passed to it.
ThemeProxyStyle::ThemeProxyStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{ }

void ThemeProxyStyle::install()
{
    // The application takes ownership of the style.
    QApplication::setStyle(new ThemeProxyStyle);
    FocusRings::install();
    QApplication::setFont(ThemeEnvironment::current().typography.font(FontStyleToken::bodyDefault));
    // Sets the theme that is already current once more, last of all, so that it is applied with
    // the style and the font in place.
    ThemeEnvironment::setCurrent(ThemeEnvironment::current(), ThemeEnvironment::schemeFor(nullptr));
}

void ThemeProxyStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const Theme& theme = styleTheme(widget);
    // A case that returns has painted the element completely; one that breaks goes on to Fusion at
    // the end.
    switch (element) {
    case PE_FrameFocusRect:
        if (inComboList(widget))
            return; // the chosen row's fill shows where the keys are
        // Round a check box's box, concentric with its corners; elsewhere the kit's small radius.
        ThemePainting::paintFocusRingWithin(*painter, option->rect,
            qobject_cast<const QCheckBox*>(widget) ? kIndicatorRadius + ThemePainting::focusRingRoom(theme)
                                                   : theme.radii.sm,
            theme);
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        // Check marks in item views go through the same painter as real check boxes, so the two
        // look alike.
        paintCheckIndicator(*painter, *option, theme);
        return;
    case PE_PanelItemViewItem:
        if (inComboList(widget)) {
            // The chosen row as a menu's: the brand fill, inset, with round corners.
            if (option->state & State_Selected) {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->fillPath(
                    ThemePainting::roundedRect(QRectF(option->rect).adjusted(2, 1, -2, -1), theme.radii.xs),
                    theme.colour(TARNWICK_COLOUR(ds.brand.indigo)));
                painter->restore();
            }
            // Returns for unselected rows too, so Fusion adds no panel of its own and the list's
            // background shows.
            return;
        }
        break;
    case PE_PanelMenu:
        painter->fillRect(option->rect, theme.colour(TARNWICK_COLOUR(ds.surface.card)));
        return;
    case PE_FrameMenu: {
        painter->save();
        painter->setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.border.control)), theme.strokes.hairline));
        painter->setBrush(Qt::NoBrush);
        // The half-pixel inset puts the line on the pixel centres, where a line one wide covers
        // exactly one row of pixels. pixelMetric() reserves that single pixel as
        // PM_MenuPanelWidth.
        painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
        return;
    }
    case PE_IndicatorMenuCheckMark:
        paintTick(*painter, QRectF(option->rect).adjusted(3, 4, -3, -4),
            theme.colour(TARNWICK_COLOUR(ds.text.primary)), theme.strokes.sm);
        return;
    case PE_PanelTipLabel: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.border.control)), theme.strokes.hairline));
        painter->setBrush(theme.colour(TARNWICK_COLOUR(ds.surface.card)));
        // One call paints both: the brush fills the card colour and the pen draws the edge.
        painter->drawRect(r);
        painter->restore();
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ThemeProxyStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const Theme& theme = styleTheme(widget);
    switch (element) {
    case CE_MenuItem:
        // qstyleoption_cast gives null when the option is of another kind; the break below then
        // lets Fusion handle it.
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            paintMenuItem(*painter, *item, theme);
            return;
        }
        break;
    case CE_CheckBox:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // Drawn here so the parts take this style's places: the ring goes round the box.
            QStyleOptionButton part = *button;
            // A copy of the option is moved from part to part, since the caller's option is const.
            // The rectangles come from this class's own subElementRect(), which leaves room for
            // the ring.
            part.rect = subElementRect(SE_CheckBoxIndicator, button, widget);
            drawPrimitive(PE_IndicatorCheckBox, &part, painter, widget);
            part.rect = subElementRect(SE_CheckBoxContents, button, widget);
            drawControl(CE_CheckBoxLabel, &part, painter, widget);
            if (button->state & State_HasFocus) {
                QStyleOptionFocusRect ring;
                // Copies only the base part that both option types share, such as the state and
                // the palette; the rectangle is then replaced by the ring's own.
                ring.QStyleOption::operator=(*button);
                ring.rect = subElementRect(SE_CheckBoxFocusRect, button, widget);
                drawPrimitive(PE_FrameFocusRect, &ring, painter, widget);
            }
            return;
        }
        break;
    case CE_MenuEmptyArea:
        painter->fillRect(option->rect, theme.colour(TARNWICK_COLOUR(ds.surface.card)));
        return;
    case CE_ComboBoxLabel:
        if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option); box && !box->editable) {
            // Only the text and icon are drawn here; the frame and the chevron come from
            // CC_ComboBox in drawComplexControl(). Editable boxes are left to Fusion in both
            // places, as their text belongs to a line edit.
            const QRect field = subControlRect(CC_ComboBox, box, SC_ComboBoxEditField, widget);
            painter->save();
            painter->setPen(theme.colour(box->state & State_Enabled ? TARNWICK_COLOUR(ds.text.primary)
                                                                    : TARNWICK_COLOUR(ds.text.disabled)));
            int x = field.left();
            if (!box->currentIcon.isNull()) {
                const QPixmap icon
                    = box->currentIcon.pixmap(box->iconSize, painter->device()->devicePixelRatioF());
                painter->drawPixmap(x, field.center().y() - box->iconSize.height() / 2, icon);
                // The text moves right by the icon and a small gap; without an icon it starts at
                // the field's left edge.
                x += box->iconSize.width() + padding(theme, &ThemePadding::xs);
            }
            // right() is the last pixel inside, so the width needs the + 1: from x 12 to right 99
            // is 88 pixels. Text that is longer is cut with an ellipsis at that width.
            const QRect text(x, field.top(), field.right() - x + 1, field.height());
            painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                box->fontMetrics.elidedText(box->currentText, Qt::ElideRight, text.width()));
            painter->restore();
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ThemeProxyStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    if (control == CC_ComboBox) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option); box && !box->editable) {
            // The chevron's place comes from subControlRect(), which also answers Qt's own
            // questions about the box, so the painting and the layout share one source.
            paintComboField(*painter, *box, subControlRect(CC_ComboBox, box, SC_ComboBoxArrow, widget),
                styleTheme(widget));
            return;
        }
    }
    if (control == CC_ScrollBar) {
        // A slim thumb on a clear track, like the kit's lists: no arrows, no bevels.
        const Theme& theme = styleTheme(widget);
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar)
            return;
        // The place and length of the thumb are Fusion's, since subControlRect() changes nothing
        // for scroll bars.
        const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
        if (thumb.isEmpty())
            return;
        const bool active = bar->activeSubControls & SC_ScrollBarSlider;
        QColor colour = theme.colour(TARNWICK_COLOUR(ds.text.tertiary));
        // Stronger while the pointer is on the thumb or the bar is pressed, fainter at rest.
        colour = withOpacity(colour, active || (bar->state & State_Sunken) ? 0.9 : 0.6);
        const double inset = 2;
        // A bar 10 wide leaves a thumb of 6 after 2 are taken from each side.
        const QRectF shape = QRectF(thumb).adjusted(inset, inset, -inset, -inset);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Half of the shorter side as radius gives fully round ends, 3 for a thumb 6 wide,
        // whichever way the bar runs.
        painter->fillPath(
            ThemePainting::roundedRect(shape, std::min(shape.width(), shape.height()) / 2), colour);
        painter->restore();
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect ThemeProxyStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
    SubControl subControl, const QWidget* widget) const
{
    if (control == CC_ComboBox) {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (box && !box->editable) {
            const Theme& theme = styleTheme(widget);
            const QRect r = option->rect;
            const int side = padding(theme, &ThemePadding::md);
            // The chevron plus the padding between it and the field's end.
            const int arrowWidth = kChevronSide + side;
            switch (subControl) {
            case SC_ComboBoxFrame:
                return r;
            case SC_ComboBoxArrow:
                // Ends flush with the right edge: in a box 200 wide with an arrow area of 22 it
                // starts at 199 - 22 + 1 = 178 and covers the pixels up to 199.
                return QRect(r.right() - arrowWidth + 1, r.top(), arrowWidth, r.height());
            case SC_ComboBoxEditField:
                // Padding on the left; on the right the arrow area and a gap before it. These are
                // the widths that sizeFromContents() adds to the text, so a box of the suggested
                // size does not cut it.
                return r.adjusted(side, 0, -(arrowWidth + padding(theme, &ThemePadding::sm)), 0);
            default:
                break;
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect ThemeProxyStyle::subElementRect(
    SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    // A check box keeps room for the focus ring round its box, which the ring goes round instead of
    // through the label.
    const int room = qCeil(ThemePainting::focusRingRoom(styleTheme(widget)));
    switch (element) {
    case SE_CheckBoxIndicator:
        // Moved right by the ring's width, so the ring fits to the left of the box.
        return QProxyStyle::subElementRect(element, option, widget).translated(room, 0);
    case SE_CheckBoxContents:
        // Moved twice as far: once along with the box and once more for the ring on the box's
        // right side. CT_CheckBox in sizeFromContents() widens the control by the same amount.
        return QProxyStyle::subElementRect(element, option, widget).translated(2 * room, 0);
    case SE_ItemViewItemText:
        if (inComboList(widget)) {
            const int side = padding(styleTheme(widget), &ThemePadding::sm);
            return QProxyStyle::subElementRect(element, option, widget).adjusted(side, 0, -side, 0);
        }
        return QProxyStyle::subElementRect(element, option, widget);
    case SE_CheckBoxFocusRect: {
        // Asks this override and not the base, so the shift is already included. With a room of 3
        // a box 16 wide moves from 0 to 3, and the ring's rectangle runs from 0 and is 22 wide.
        const QRect box = subElementRect(SE_CheckBoxIndicator, option, widget);
        return box.adjusted(-room, -room, room, room);
    }
    default:
        return QProxyStyle::subElementRect(element, option, widget);
    }
}

QSize ThemeProxyStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& contentsSize, const QWidget* widget) const
{
    const Theme& theme = styleTheme(widget);
    switch (type) {
    case CT_CheckBox: {
        const int room = qCeil(ThemePainting::focusRingRoom(theme));
        const QSize base = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
        // The height has to hold the ring above and below the box: with a room of 3 at least 16 +
        // 6 = 22, or more if the label is taller.
        return QSize(base.width() + 2 * room, std::max(base.height(), kIndicatorSide + 2 * room));
    }
    case CT_ComboBox:
        if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option); box && !box->editable) {
            const int side = padding(theme, &ThemePadding::md);
            const int room = qCeil(ThemePainting::focusRingRoom(theme));
            // Read from left to right: the text, the padding before it, the gap, the chevron and
            // the padding after it. The ring's room is added last on all sides, so the visible
            // field keeps its minimum height of 32.
            return QSize(
                       contentsSize.width() + side + padding(theme, &ThemePadding::sm) + kChevronSide + side,
                       std::max(kFieldHeight, contentsSize.height() + 2 * padding(theme, &ThemePadding::xs)))
                + QSize(2 * room, 2 * room);
        }
        break;
    case CT_ItemViewItem:
        if (widget && widget->parentWidget()
            && qobject_cast<QComboBox*>(widget->parentWidget()->parentWidget())) {
            const QSize base = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
            // The extra width is what subElementRect() takes off the row's text on both sides.
            return QSize(base.width() + 2 * padding(theme, &ThemePadding::sm),
                std::max(kMenuRowHeight, base.height()));
        }
        break;
    case CT_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            const int side = padding(theme, &ThemePadding::md);
            // A plain separator is 2 * 4 + 1 = 9 high; one with a heading is as high as a normal
            // row.
            if (item->menuItemType == QStyleOptionMenuItem::Separator)
                return QSize(
                    contentsSize.width(), item->text.isEmpty() ? 2 * kMenuMargin + 1 : kMenuRowHeight);
            // The widths added from here on mirror what paintMenuItem() uses up; a change in one
            // needs the same change in the other.
            int width = contentsSize.width() + 2 * side;
            if (item->menuHasCheckableItems)
                width += kIndicatorSide + padding(theme, &ThemePadding::sm);
            if (item->text.contains(QLatin1Char('\t')))
                width += padding(theme, &ThemePadding::xl);
            if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
                width += kChevronSide + side;
            // Content 16 high needs 24 and gets the minimum of 28; content 24 high gets 32.
            return QSize(width, std::max(kMenuRowHeight, contentsSize.height() + 2 * kMenuMargin));
        }
        break;
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

void ThemeProxyStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // The dialog's columns can only be fitted once it is shown, so the style watches for its Show
    // event.
    if (qobject_cast<QFileDialog*>(widget))
        widget->installEventFilter(this);
    // Without WA_Hover the box would not repaint when the pointer enters or leaves, and the hover
    // edge of paintComboField() would not follow it. A delegate that already is a
    // QStyledItemDelegate is kept; a new one belongs to the box and goes with it.
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        widget->setAttribute(Qt::WA_Hover);
        // Its list draws its rows through the style, at the height of the kit's menu rows.
        if (!qobject_cast<QStyledItemDelegate*>(box->itemDelegate()))
            box->setItemDelegate(new QStyledItemDelegate(box));
    }
}

bool ThemeProxyStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QFileDialog*>(watched))
            fitFileDialogColumns(dialog);
    // The event is only observed here; the base class decides whether it goes on to the dialog.
    return QProxyStyle::eventFilter(watched, event);
}

int ThemeProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return kMenuMargin;
    case PM_MenuPanelWidth:
        return 1;
    case PM_ScrollBarExtent:
        return kScrollBarExtent;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // Radio buttons share the size of check boxes.
        return kIndicatorSide;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QIcon ThemeProxyStyle::standardIcon(
    StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        // QIcon takes ownership of the engine.
        return QIcon(new SymbolIconEngine(ImageResources::Symbols::chevronRight));
    case SP_ToolBarVerticalExtensionButton:
        return QIcon(new SymbolIconEngine(ImageResources::Symbols::chevronDown));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

int ThemeProxyStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_ScrollBar_Transient:
        // Not transient: scroll bars take up their own strip instead of floating over the content
        // and fading out.
        return 0;
    case SH_ComboBox_Popup:
        return 0; // a plain list under the box, not a menu over it
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace tarnwick
