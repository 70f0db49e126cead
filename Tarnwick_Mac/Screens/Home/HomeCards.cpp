/*
 * Lays out and paints two Home widgets: a caution banner with an icon beside two wrapped texts,
 * and a clickable row that names the next schedule. Both create their labels and icons once, in
 * the constructor, and their paintEvent draws just the background, which the children then cover.
 * The row's text arrives through setSchedule, which fills one label and the accessible name from
 * the same words. Background colours are looked up in the theme at paint time, so neither widget
 * stores them.
 */
#include "Tarnwick_Mac/Screens/Home/HomeCards.h"

#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "Tarnwick_Mac/Home/HomeTexts.h"
#include "Tarnwick_Mac/Screens/Home/HomeIds.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr double kOfflineRadius = 16;

// Mouse events over a label or icon then land on `root` itself, so the whole area acts as one
// button. findChildren walks the full subtree but finds just the widgets that exist now, so call
// this after the last child is added.
void passClicksThrough(QWidget* root)
{
    for (QWidget* child : root->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

HomeOfflineBanner::HomeOfflineBanner(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(HomeIds::offlineBanner);
    auto* row = new QHBoxLayout(this);
    const int pad = int(ThemePadding {}.md);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(int(ThemeSpacing {}.md));
    row->addWidget(new ThemeIconView(
        ImageResources::Icons::offline, &ThemeIconSizes::sm, TARNWICK_COLOUR(ds.status.cautionText), this));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    texts->addWidget(new ThemedLabel(HomeTexts::offlineTitle, FontStyleToken::bodyStrong,
        TARNWICK_COLOUR(ds.status.cautionText), ThemedLabel::Lines::wrap, texts));
    texts->addWidget(new ThemedLabel(HomeTexts::offlineSubtitle, FontStyleToken::bodyLongForm,
        TARNWICK_COLOUR(ds.status.cautionText), ThemedLabel::Lines::wrap, texts));
    row->addWidget(texts, 1);
}

void HomeOfflineBanner::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.status.cautionBorder)), 1));
    painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.status.cautionBackground)));
    // The half-point inset keeps the 1-point border inside the widget: a rect of 100 by 40 is
    // drawn as 99 by 39 from (0.5, 0.5), so the outer half of the stroke isn't clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kOfflineRadius, kOfflineRadius);
}

NextScheduleRowView::NextScheduleRowView(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(HomeIds::nextSchedule);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    const ThemePadding padding;
    // paintEvent draws the card 2 points inside the widget, so the same 2 are added to the padding
    // to keep the content at the right distance from the card's edge. Change both together.
    const int room = 2;
    row->setContentsMargins(
        int(padding.md) + room, int(padding.sm) + room, int(padding.md) + room, int(padding.sm) + room);
    row->setSpacing(int(ThemeSpacing {}.md));
    row->addWidget(
        new ThemeIconView(ImageResources::Icons::schedule, &ThemeIconSizes::lg, std::nullopt, this));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    texts->addWidget(new ThemedLabel(HomeTexts::nextScheduleTitle, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, texts));
    m_schedule = new ThemedLabel(QString(), FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand),
        ThemedLabel::Lines::single, texts);
    // Ignored takes the label's own width out of the layout, so a long group name can't widen the
    // row.
    m_schedule->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_schedule);
    row->addWidget(texts, 1);
    row->addSpacing(8);
    row->addWidget(new ThemeIconView(
        ImageResources::Symbols::chevronRight, &ThemeIconSizes::xs, TARNWICK_COLOUR(ds.text.tertiary), this));
    passClicksThrough(this);
}

void NextScheduleRowView::setSchedule(const QString& groupName, const QString& start)
{
    // One pass, so a "%1" in a group's name stays as typed.
    m_schedule->setSource(QStringLiteral("%1 · %2").arg(groupName, start));
    setAccessibleName(HomeTexts::nextScheduleTitle.resolve() + QLatin1Char(' ') + m_schedule->fullText());
}

QString NextScheduleRowView::scheduleText() const
{
    return m_schedule->fullText();
}

void NextScheduleRowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (underMouse())
        painter.setOpacity(0.8);
    ThemePainting::Card style;
    style.radius = &ThemeRadii::card;
    style.shadow = std::nullopt;
    ThemePainting::paintCard(painter, card, theme, style);
    // Full opacity comes back before the focus ring, or a hovered row would get a faded ring.
    painter.setOpacity(1);
    if (hasFocus())
        ThemePainting::paintFocusRing(painter, card, theme.radiusOf(&ThemeRadii::card), theme);
}

} // namespace tarnwick
