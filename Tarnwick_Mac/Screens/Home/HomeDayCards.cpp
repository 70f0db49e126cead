#include "Tarnwick_Mac/Screens/Home/HomeDayCards.h"

#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "Tarnwick_Mac/Home/HomeTexts.h"
#include "Tarnwick_Mac/Screens/Home/HomeIds.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitRowView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// Room around a card for its focus ring.
constexpr int kDayCardRoom = 2;

void letDayCardClicksThrough(QWidget* root)
{
    for (QWidget* child : root->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void clearDayCardLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

HomeLimitRowView::HomeLimitRowView(const HomeViewModel::LimitRow& row, QWidget* parent)
    : QAbstractButton(parent)
    , m_id(row.limitId)
    , m_showsBar(row.fractionUsed.has_value())
{
    setObjectName(HomeIds::limitRow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(row.groupName + QStringLiteral(", ") + row.status);
    auto* column = new QVBoxLayout(this);
    const ThemePadding padding;
    column->setContentsMargins(int(padding.md), int(padding.sm), int(padding.md), int(padding.sm));
    column->setSpacing(int(ThemeSpacing {}.xs));
    auto* name = new ThemedLabel(row.groupName, FontStyleToken::bodyStrong, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, this);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(name);
    if (row.fractionUsed)
        column->addWidget(new TimeLimitBarView(*row.fractionUsed, row.isSpent, this));
    auto* status = new ThemedLabel(row.status, FontStyleToken::bodySecondary,
        row.isSpent ? TARNWICK_COLOUR(ds.status.errorText) : TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, this);
    status->setObjectName(HomeIds::limitStatus);
    column->addWidget(status);
    letDayCardClicksThrough(this);
}

void HomeLimitRowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = theme.radiusOf(&ThemeRadii::sm);
    if (underMouse())
        painter.fillPath(
            ThemePainting::roundedRect(area, radius), theme.colour(TARNWICK_COLOUR(ds.surface.raised)));
    if (hasFocus())
        ThemePainting::paintFocusRing(painter, area, radius, theme);
}

HomeLimitsCardView::HomeLimitsCardView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(HomeIds::limitsCard);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget;
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    layout->addWidget(
        new SettingsCardView(HomeTexts::limitsTitle, ImageResources::Symbols::hourglass, m_body, this));
}

void HomeLimitsCardView::setLimits(const QList<HomeViewModel::LimitRow>& rows, int more)
{
    if (rows == m_shown && more == m_shownMore)
        return;
    m_shown = rows;
    m_shownMore = more;
    QLayout* layout = m_body->layout();
    clearDayCardLayout(layout);
    if (rows.isEmpty()) {
        auto* empty = new ThemedLabel(HomeTexts::limitsEmpty, FontStyleToken::bodySecondary,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, m_body);
        empty->setObjectName(HomeIds::limitsEmpty);
        const int padding = qRound(ThemeEnvironment::themeFor(this).padding.md);
        empty->setContentsMargins(padding, padding, padding, padding);
        layout->addWidget(empty);
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto* row = new HomeLimitRowView(rows[i], m_body);
        connect(row, &QAbstractButton::clicked, this, &HomeLimitsCardView::openRequested);
        layout->addWidget(row);
        if (i + 1 < rows.size() || more > 0)
            layout->addWidget(new DividerView(DividerVariant::secondary, m_body));
    }
    if (more > 0) {
        auto* line = new ThemedLabel(localizedCount("Mac", "home.limits.more", "%n more today", more),
            FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single,
            m_body);
        line->setObjectName(HomeIds::limitsMore);
        const ThemePadding padding;
        line->setContentsMargins(int(padding.md), int(padding.sm), int(padding.md), int(padding.sm));
        layout->addWidget(line);
    }
}

HomeGardenCardView::HomeGardenCardView(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(HomeIds::gardenCard);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    const ThemePadding padding;
    const int pad = int(padding.md) + kDayCardRoom;
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(int(ThemeSpacing {}.md));
    row->addWidget(new ThemeIconView(ImageResources::Icons::sprout, &ThemeIconSizes::xl, std::nullopt, this),
        0, Qt::AlignTop);
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    m_stage = new ThemedLabel(QString(), FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::single, texts);
    m_stage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_stage);
    m_headline = new ThemedLabel(
        QString(), FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::wrap, texts);
    texts->addWidget(m_headline);
    m_hint = new ThemedLabel(QString(), FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, texts);
    texts->addWidget(m_hint);
    row->addWidget(texts, 1);
    row->addSpacing(8);
    row->addWidget(new ThemeIconView(ImageResources::Symbols::chevronRight, &ThemeIconSizes::xs,
                       TARNWICK_COLOUR(ds.text.tertiary), this),
        0, Qt::AlignVCenter);
    letDayCardClicksThrough(this);
}

void HomeGardenCardView::setGarden(const HomeViewModel::GardenCard& garden)
{
    // One pass, so a "%1" in a stage's name stays as written.
    m_stage->setSource(QStringLiteral("%1 · %2").arg(HomeTexts::gardenTitle.resolve(), garden.stageName));
    m_headline->setSource(garden.headline);
    m_hint->setSource(garden.hint);
    setAccessibleName(QStringLiteral("%1, %2. %3").arg(m_stage->fullText(), garden.headline, garden.hint));
}

QString HomeGardenCardView::headlineText() const
{
    return m_headline->fullText();
}

QString HomeGardenCardView::hintText() const
{
    return m_hint->fullText();
}

void HomeGardenCardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QRectF card = QRectF(rect()).adjusted(kDayCardRoom, kDayCardRoom, -kDayCardRoom, -kDayCardRoom);
    if (underMouse())
        painter.setOpacity(0.8);
    ThemePainting::Card style;
    style.shadow = std::nullopt;
    ThemePainting::paintCard(painter, card, theme, style);
    painter.setOpacity(1);
    if (hasFocus())
        ThemePainting::paintFocusRing(painter, card, theme.radiusOf(&ThemeRadii::card), theme);
}

} // namespace tarnwick
