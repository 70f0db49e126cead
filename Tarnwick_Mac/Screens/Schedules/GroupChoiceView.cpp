/*
 * Draws one app group as a selectable card and, separately, the rounded tile behind an icon. The
 * card is a button whose icon and labels are child widgets, while its background and ring are
 * painted by hand from the theme, the hover state and m_selected. A click doesn't select the card:
 * the owner hears it, updates its model and calls setSelected().
 */
#include "Tarnwick_Mac/Screens/Schedules/GroupChoiceView.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "Tarnwick_Mac/Screens/Shell/ThemeIconView.h"
#include "Tarnwick_Mac/Screens/Shell/ThemedLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {

GroupChoiceView::GroupChoiceView(const AppGroup& group, QWidget* parent)
    : QAbstractButton(parent)
    , m_group(group)
{
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the card when the pointer enters or leaves; paintEvent() relies on that to
    // show the hover colour.
    setAttribute(Qt::WA_Hover);
    setAccessibleName(PresetAppGroup::displayName(group.id, group.name));
    auto* layout = new QHBoxLayout(this);
    const ThemePadding& padding = ThemePadding::standard();
    layout->setContentsMargins(
        qRound(padding.md), qRound(padding.sm), qRound(padding.md), qRound(padding.sm));
    layout->setSpacing(qRound(ThemeSpacing::standard().md));
    auto* icon = new ThemeIconView(group.blockType == AppGroupBlockingType::allow
            ? ImageResources::Icons::appLockAllowMode
            : ImageResources::Icons::appLockBlockMode,
        &ThemeIconSizes::md, TARNWICK_COLOUR(ds.brand.indigo), this);
    layout->addWidget(icon);
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    m_name = new ThemedLabel(PresetAppGroup::displayName(group.id, group.name), FontStyleToken::bodyStrong,
        TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single, texts);
    m_summary = new ThemedLabel(summary(group), FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, texts);
    texts->addWidget(m_name);
    texts->addWidget(m_summary);
    layout->addWidget(texts, 1);
    // Lets clicks on the icon and texts fall through to the button. The search is recursive and
    // covers only children that exist now, so it has to follow the last one added.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// With 3 apps and 2 websites, an allow group reads "Allows 3 apps and 2 websites". A blocking
// group names its websites only if blocksWebsites is set and the list isn't empty; otherwise it
// reads "Blocks 3 apps".
QString GroupChoiceView::summary(const AppGroup& group)
{
    const QString apps = QString::number(group.apps.size());
    const QString sites = QString::number(group.websites.size());
    if (group.blockType == AppGroupBlockingType::allow)
        return localized("Mac", "appGroups.option.allow", "Allows %1 apps and %2 websites").arg(apps, sites);
    if (group.blocksWebsites && !group.websites.isEmpty())
        return localized("Mac", "appGroups.option.blockWithSites", "Blocks %1 apps and %2 websites")
            .arg(apps, sites);
    return localized("Mac", "appGroups.option.block", "Blocks %1 apps").arg(apps);
}

void GroupChoiceView::setSelected(bool selected)
{
    // The editor calls this for every card on each render, so unchanged cards skip the repaint.
    if (selected == m_selected)
        return;
    m_selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

QSize GroupChoiceView::sizeHint() const
{
    // The width is fixed at 240 so that a long group name doesn't widen the list; the height
    // follows the layout. minimumSizeHint() returns the same size.
    return { 240, layout()->sizeHint().height() };
}

void GroupChoiceView::changeEvent(QEvent* event)
{
    // The label was given finished text with the counts filled in, so it has to be composed again
    // in the new language.
    if (event->type() == QEvent::LanguageChange)
        m_summary->setSource(summary(m_group));
    QAbstractButton::changeEvent(event);
}

void GroupChoiceView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = m_selected ? theme.strokeOf(&ThemeStrokes::sm) : theme.strokeOf(&ThemeStrokes::xs);
    // A pen is centred on its path, so the shape moves in by half the stroke. With a stroke of 2
    // the path runs 1 inside the edge and the line covers 0 to 2, unclipped.
    const QRectF area = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QPainterPath shape = ThemePainting::roundedRect(area, ThemeRadii::mdPlus);
    // The dynamic property shows the hover look without a pointer over the card.
    const bool hovered = underMouse() || property("galleryHover").toBool();
    painter.fillPath(shape,
        theme.colour(
            m_selected || hovered ? TARNWICK_COLOUR(ds.surface.card) : TARNWICK_COLOUR(ds.surface.raised)));
    painter.setPen(QPen(
        theme.colour(m_selected ? TARNWICK_COLOUR(ds.border.selected) : TARNWICK_COLOUR(ds.border.default_)),
        stroke));
    painter.drawPath(shape);
}

IconTileView::IconTileView(ImageResource image, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ThemeIconView(image, &ThemeIconSizes::lg, TARNWICK_COLOUR(ds.brand.indigo), this),
        0, Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Clicks on the tile reach the row behind it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconTileView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt paints a parent before its children, so the icon lands on top of this fill.
    painter.fillPath(ThemePainting::roundedRect(QRectF(rect()), tileRadius),
        theme.colour(TARNWICK_COLOUR(ds.surface.subtle)));
}

} // namespace tarnwick
