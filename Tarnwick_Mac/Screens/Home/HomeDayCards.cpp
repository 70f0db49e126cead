/*
 * Builds the Home cards for the day's limits and for the garden, each a settings card around a
 * body made here. The limits card throws its body's content away and builds it again when
 * setLimits brings different data, while the garden card is built once and setGarden just swaps
 * its texts. Limit rows and the garden body are buttons that share one way of painting hover and
 * focus, and their children let the mouse through. Clicks on them come out as the card's own
 * openRequested signal.
 */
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

// Makes presses over a text or a bar land on the button around it. Widgets added after this call
// aren't marked, so it has to follow the last addWidget.
void letDayCardClicksThrough(QWidget* root)
{
    for (QWidget* child : root->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// takeAt hands over the layout item but not the widget it points to, so both are deleted, the
// widget first while the item can still name it. An item without a widget gives null, which delete
// ignores. The widgets are gone at once, so keep no pointer to them across this call.
void clearDayCardLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// `child` with `vertical` points above and below it.
QWidget* dayCardPadded(QWidget* child, int vertical, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, vertical, 0, vertical);
    // The holder owns the child from here on. clearDayCardLayout sees just the holder in the
    // body's layout, and deleting it takes the child along.
    child->setParent(holder);
    layout->addWidget(child);
    return holder;
}

// Hover and focus of a row inside a day card.
void paintDayCardRowState(QAbstractButton& button)
{
    QPainter painter(&button);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = ThemeEnvironment::themeFor(&button);
    const QRectF area = QRectF(button.rect()).adjusted(1, 1, -1, -1);
    const double radius = theme.radiusOf(&ThemeRadii::sm);
    // The hover fill goes down before the focus ring, so the ring stays visible on a row that has
    // both.
    if (button.underMouse())
        painter.fillPath(
            ThemePainting::roundedRect(area, radius), theme.colour(TARNWICK_COLOUR(ds.surface.raised)));
    if (button.hasFocus())
        ThemePainting::paintFocusRing(painter, area, radius, theme);
}

// The body of the garden card.
class HomeGardenButton final : public QAbstractButton
{
public:
    // Needs no Q_OBJECT, since it declares no signals or slots of its own: `clicked` comes from
    // QAbstractButton.
    HomeGardenButton()
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent*) override { paintDayCardRowState(*this); }
};

} // namespace

// Shows the row as it was at construction. There is no setter: when the data changes,
// HomeLimitsCardView::setLimits deletes the row and makes a new one.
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
    column->setContentsMargins(0, int(padding.sm), 0, int(padding.sm));
    column->setSpacing(int(ThemeSpacing {}.xs));
    auto* name = new ThemedLabel(row.groupName, FontStyleToken::bodyStrong, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, this);
    // The name's own width is left out of the layout, so a long group name can't force the card
    // wider.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(name);
    // The bar depends on a fraction being present, not on its size: 0.0 still gets a bar, while an
    // empty optional gets none. m_showsBar records the same choice.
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
    paintDayCardRowState(*this);
}

HomeLimitsCardView::HomeLimitsCardView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(HomeIds::limitsCard);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent because SettingsCardView receives it below as its body. The pointer is
    // kept so that setLimits can refill its layout.
    m_body = new QWidget;
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    layout->addWidget(
        new SettingsCardView(HomeTexts::limitsTitle, ImageResources::Symbols::hourglass, m_body, this));
}

// Shows `rows` in the order given, then a line for the `more` limits beyond them. With 2 rows and
// more = 3 the body becomes row, divider, row, divider, line.
void HomeLimitsCardView::setLimits(const QList<HomeViewModel::LimitRow>& rows, int more)
{
    // Equal data leaves the widgets alone, so a focused row keeps its focus. m_shownMore starts at
    // -1 so that a first call with no rows and more = 0 differs from the initial state and still
    // puts up the empty text.
    if (rows == m_shown && more == m_shownMore)
        return;
    m_shown = rows;
    m_shownMore = more;
    QLayout* layout = m_body->layout();
    clearDayCardLayout(layout);
    // Without rows the body holds just the empty text, and `more` isn't looked at.
    if (rows.isEmpty()) {
        auto* empty = new ThemedLabel(HomeTexts::limitsEmpty, FontStyleToken::bodySecondary,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, m_body);
        empty->setObjectName(HomeIds::limitsEmpty);
        layout->addWidget(dayCardPadded(empty, qRound(ThemeEnvironment::themeFor(this).padding.md), m_body));
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto* row = new HomeLimitRowView(rows[i], m_body);
        // The signal carries no limit id, so a listener learns that the card was clicked but not
        // which row. The connection ends when the row is deleted, so rebuilding doesn't pile up
        // connections.
        connect(row, &QAbstractButton::clicked, this, &HomeLimitsCardView::openRequested);
        layout->addWidget(row);
        // A divider is added just where something follows. With 2 rows and more = 0, the first row
        // gets one and the last doesn't; with more = 3 both do, because the count line comes after
        // them.
        if (i + 1 < rows.size() || more > 0)
            layout->addWidget(new DividerView(DividerVariant::secondary, m_body));
    }
    if (more > 0) {
        auto* line = new ThemedLabel(localizedCount("Mac", "home.limits.more", "%n more today", more),
            FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single,
            m_body);
        line->setObjectName(HomeIds::limitsMore);
        layout->addWidget(dayCardPadded(line, int(ThemePadding {}.sm), m_body));
    }
}

HomeGardenCardView::HomeGardenCardView(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent, filled below, and then handed to SettingsCardView as the card's
    // body.
    auto* button = new HomeGardenButton;
    m_button = button;
    m_button->setObjectName(HomeIds::gardenCard);
    auto* row = new QHBoxLayout(m_button);
    const ThemePadding padding;
    row->setContentsMargins(0, int(padding.sm), 0, int(padding.sm));
    row->setSpacing(int(ThemeSpacing {}.md));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, m_button);
    m_headline = new ThemedLabel(
        QString(), FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::wrap, texts);
    texts->addWidget(m_headline);
    m_hint = new ThemedLabel(QString(), FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, texts);
    texts->addWidget(m_hint);
    m_stage = new ThemedLabel(QString(), FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.tertiary),
        ThemedLabel::Lines::single, texts);
    m_stage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_stage);
    row->addWidget(texts, 1);
    row->addSpacing(8);
    row->addWidget(new ThemeIconView(ImageResources::Symbols::chevronRight, &ThemeIconSizes::xs,
                       TARNWICK_COLOUR(ds.text.tertiary), m_button),
        0, Qt::AlignVCenter);
    // Runs once the texts and the chevron are in place, since it marks just the existing children.
    letDayCardClicksThrough(m_button);
    connect(m_button, &QAbstractButton::clicked, this, &HomeGardenCardView::openRequested);
    layout->addWidget(
        new SettingsCardView(HomeTexts::gardenTitle, ImageResources::Icons::sprout, m_button, this));
}

// Changes the texts in place and keeps the button, so focus survives an update. The accessible
// name is put together from the same values, so a text added to the card has to be added there
// too.
void HomeGardenCardView::setGarden(const HomeViewModel::GardenCard& garden)
{
    m_headline->setSource(garden.headline);
    m_hint->setSource(garden.hint);
    m_stage->setSource(garden.stageName);
    // One pass, so a "%1" in a text stays as written.
    m_button->setAccessibleName(
        QStringLiteral("%1: %2. %3. %4")
            .arg(HomeTexts::gardenTitle.resolve(), garden.headline, garden.hint, garden.stageName));
}

QString HomeGardenCardView::headlineText() const
{
    return m_headline->fullText();
}

QString HomeGardenCardView::hintText() const
{
    return m_hint->fullText();
}

} // namespace tarnwick
