/*
 * Turns the plain data of the berry page into its four sections: growth, visitors, the book and
 * the shelf. Each builder creates its widgets once from the data it is given and gives many of
 * them object names, so that they can be found afterwards. Moving parts get the page's motion and
 * register themselves with it. Two pieces do their own arranging because their height depends on
 * their width: BerryGrid for rows of equal cards, and BerryShelfCardsLayout for two cards that
 * stand side by side or stacked. Both measure the cards at the very width they will receive, so
 * wrapped texts are not cut.
 */
#include "TarnwickApp/Screens/Garden/BerrySectionViews.h"

#include "TarnwickApp/Garden/BushModel.h"
#include "TarnwickApp/Garden/GardenJar.h"
#include "TarnwickApp/Garden/GardenModel.h"
#include "TarnwickApp/Garden/GardenPalette.h"
#include "TarnwickApp/Screens/Garden/BerriesIds.h"
#include "TarnwickApp/Screens/Garden/BerryPieces.h"
#include "TarnwickApp/Screens/Garden/GardenColours.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"
#include "TarnwickDesign/Components/CardView.h"
#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace tarnwick {

namespace {

constexpr int berryGridGap = 10;
// The jar picture and the texts under it share this width. The planks of neighbouring jars meet
// only as long as both use it.
constexpr int shelfJarWidth = 150;
constexpr int shelfCardsGap = 16;
constexpr int shelfLatelyMaxWidth = 290;

// A shelf card's height at `width`: wrapped texts measured at that width.
int shelfCardHeight(const QLayoutItem* card, int width)
{
    if (card->hasHeightForWidth())
        return card->heightForWidth(width);
    // A card whose height does not depend on width takes its hint, but never less than its
    // minimum.
    return std::max(card->sizeHint().height(), card->minimumSize().height());
}

// A wrapping label takes the whole width of its stack, so it wraps at the width its height was
// measured for.
ThemedLabel* spanning(ThemedLabel* label)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The new policy replaces the label's own one, so the height-for-width flag has to be set on
    // it again; without it, layouts would not ask for the wrapped height.
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

// Texts wrap unless told otherwise, and a wrapping one spans its stack. A single-line text keeps
// the label's own size policy.
ThemedLabel* berryText(const QString& text, FontStyleToken style, std::optional<ColourToken> colour = {},
    ThemedLabel::Lines lines = ThemedLabel::Lines::wrap)
{
    auto* label = new ThemedLabel(text, style, colour, lines);
    return lines == ThemedLabel::Lines::wrap ? spanning(label) : label;
}

ThemedLabel* berryIntro(const LocalizedText& text)
{
    return spanning(new ThemedLabel(
        text, FontStyleToken::bodyLongForm, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap));
}

QWidget* spanningSection(QWidget* section)
{
    section->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return section;
}

// The sky over the little scenes of the sections (tiles and portraits), light whatever the theme.
void paintBerrySceneSky(QPainter& painter, const QRectF& rect, const QColor& bottom)
{
    QLinearGradient sky(rect.topLeft(), rect.bottomLeft());
    sky.setColorAt(0, gardenpaint::gardenColours().scenes.skyTop);
    sky.setColorAt(1, bottom);
    painter.fillRect(rect, sky);
}

// A visitor's picture on a strip of grass.
class BerryVisitorPanel final : public QWidget
{
public:
    // The lower margin of 4 gives the portrait 108 of the 112 pixels. The grass begins at 96, so
    // the portrait reaches 12 pixels into it.
    BerryVisitorPanel(BerryVisitor visitor, BerryMotion* motion, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setFixedHeight(112);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* portrait = new BerryVisitorPortrait(visitor, this);
        portrait->setMoving(motion);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 4);
        layout->addWidget(portrait);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRectF area(rect());
        paintBerrySceneSky(painter, area, gardenpaint::gardenColours().scenes.tileSkyBottom);
        painter.fillRect(
            QRectF(0, area.height() - 16, area.width(), 16), gardenpaint::gardenColours().scenes.meadow);
        painter.setPen(QPen(gardenpaint::inkColor(), 1.5));
        painter.drawLine(QPointF(0, area.height() - 16), QPointF(area.width(), area.height() - 16));
    }
};

// One month's jar on its piece of the shelf's plank.
class BerryShelfJarPicture final : public QWidget
{
public:
    // Keeps its own copy of the jar but only a reference to the clock, which must outlive the
    // widget.
    BerryShelfJarPicture(const berrypage::ShelfJar& jar, const Clock& clock, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_jar(jar)
        , m_clock(clock)
    {
        setFixedSize(shelfJarWidth, 172);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double w = width();
        const double h = height();
        // At an end of the shelf the plank stops 4 pixels inside the widget. Elsewhere it runs 2
        // pixels past the edge, where the 2.4 wide side stroke is clipped away, so that
        // neighbouring pieces look like one plank. A middle jar's plank goes from -2 to 152.
        const double left = m_jar.leftEnd ? 4 : -2;
        const double right = m_jar.rightEnd ? w - 4 : w + 2;
        const QRectF plank(left, h - 18, right - left, 14);
        painter.fillRect(plank, gardenpaint::gardenColours().scenes.plank);
        painter.setPen(QPen(gardenpaint::inkColor(), 2.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(plank);
        // Puts the origin at the middle of the plank's top edge, where the jar stands. The plank
        // is already painted, so the scale affects only the jar.
        painter.translate(w / 2, h - 18);
        painter.scale(0.8, 0.8);
        std::optional<GardenRGB> lid;
        // The current month's jar stays open; the others get a lid coloured by their month.
        if (!m_jar.jar.isCurrent)
            lid = gardenjar::lidColor(m_jar.jar.month);
        gardenpaint::jar(
            painter, gardenjar::jarBerries(m_jar.jar.berries), m_jar.label, lid, 0, true, {}, m_clock.now());
    }

private:
    berrypage::ShelfJar m_jar;
    const Clock& m_clock;
};

} // namespace

// A positive column count fixes the number of columns and leaves minColumn unused. A count of 0
// fits in as many columns of at least minColumn as the width allows. The height-for-width flag
// makes the parent layout ask for the height that the rows really need.
BerryGrid::BerryGrid(int columns, int minColumn, QWidget* parent)
    : QWidget(parent)
    , m_columns(columns)
    , m_minColumn(minColumn)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The grid becomes the card's parent and so owns it. Cards fill the rows in the order they are
// added, and get their geometry when the grid is next resized.
void BerryGrid::addCard(QWidget* card)
{
    card->setParent(this);
    m_cards.push_back(card);
    updateGeometry();
}

int BerryGrid::columnsFor(int width) const
{
    if (m_columns > 0)
        return m_columns;
    // n columns need n × minColumn + (n - 1) × gap, so adding one gap to the width turns the fit
    // into a plain division. With 150 and a gap of 10, a width of 640 gives 650 / 160 = 4 and 629
    // gives 3. The floor of 1 keeps later divisions away from zero.
    return std::max(1, (width + berryGridGap) / (m_minColumn + berryGridGap));
}

// Gives one height per row, that of its tallest card at the cell width. Six cards in four columns
// give two heights, and no cards give an empty list. A width of 640 in four columns makes cells of
// (640 - 30) / 4 = 152.
std::vector<int> BerryGrid::rowHeights(int width) const
{
    const int columns = columnsFor(width);
    const int cell = std::max(1, (width - (columns - 1) * berryGridGap) / columns);
    std::vector<int> heights;
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        const QWidget* card = m_cards[i];
        // A minimum height set on the card counts as well, such as the 300 of the visitor cards.
        const int h
            = std::max(card->hasHeightForWidth() ? card->heightForWidth(cell) : card->sizeHint().height(),
                card->minimumHeight());
        if (i % std::size_t(columns) == 0)
            heights.push_back(h);
        else
            heights.back() = std::max(heights.back(), h);
    }
    return heights;
}

// Adds the gaps between rows to their heights: 300 and 320 give 630. An empty grid has height 0,
// as the max stops the gap count from going to -1.
int BerryGrid::heightForWidth(int width) const
{
    const std::vector<int> heights = rowHeights(width);
    int total = 0;
    for (int h : heights)
        total += h;
    return total + std::max<int>(int(heights.size()) - 1, 0) * berryGridGap;
}

// Suggests 150 for each fixed column, so 600 for four, or three columns of the least width with
// their gaps, 470 for 150. The height is the one that belongs to that width.
QSize BerryGrid::sizeHint() const
{
    const int width = m_columns > 0 ? m_columns * 150 : 3 * m_minColumn + 2 * berryGridGap;
    return { width, heightForWidth(width) };
}

// The least height is 0 because the real one depends on the width and comes from heightForWidth().
QSize BerryGrid::minimumSizeHint() const
{
    return { m_columns > 0 ? m_columns * 40 : m_minColumn, 0 };
}

void BerryGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

// The cell width must be computed just as in rowHeights(), or cards would be placed at another
// width than they were measured for. y moves on at the first card of each later row, and each card
// takes its row's full height. At 640 with four columns, the third card starts at x = 2 × 162 =
// 324, and the 2 pixels left by the division stay free at the right.
void BerryGrid::place()
{
    const int columns = columnsFor(width());
    const int cell = std::max(1, (width() - (columns - 1) * berryGridGap) / columns);
    const std::vector<int> heights = rowHeights(width());
    int y = 0;
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        const std::size_t row = i / std::size_t(columns);
        const int column = int(i % std::size_t(columns));
        if (column == 0 && row > 0)
            y += heights[row - 1] + berryGridGap;
        m_cards[i]->setGeometry(column * (cell + berryGridGap), y, cell, heights[row]);
    }
}

// The stage is held to 0..7 because it indexes the eight spans in paintEvent().
BushTile::BushTile(int stage, int seed, BerrySeason season, QWidget* parent)
    : QWidget(parent)
    , m_stage(std::clamp(stage, 0, 7))
    , m_seed(seed)
    , m_season(season)
{
    setFixedHeight(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BushTile::paintEvent(QPaintEvent*)
{
    static const double spans[] = { 170, 170, 190, 380, 430, 480, 545, 620 };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double radius = ThemeEnvironment::themeFor(this).radii.sm;
    // The sky, the ground and the bush are all cut to the rounded corners, so the clip comes
    // before the first of them.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius, radius);
    painter.setClipPath(clip);
    // The time of day is fixed to day, so a tile follows the season but not the hour.
    const GardenPalette palette = GardenPalette::make(m_season, GardenTime::day);
    paintBerrySceneSky(painter, QRectF(0, 0, w, h), gardenpaint::gardenColours().scenes.portraitSkyBottom);
    painter.fillRect(QRectF(0, h - 22, w, 22), gardenpaint::color(palette.ground.value(0)));
    painter.setPen(QPen(gardenpaint::inkColor(), 1.5));
    painter.drawLine(QPointF(0, h - 22), QPointF(w, h - 22));
    // A span is how many units of the bush's own space go into the tile, so late stages are drawn
    // at a smaller scale. In a tile 200 wide and 120 high the limit is 1.3 × 120 = 156: stage 0
    // gets 156 / 170 = 0.92 and stage 7 gets 156 / 620 = 0.25. Below 156 the tile's width decides.
    const double s = std::min(1.3 * h, w) / spans[m_stage];
    // The bush stands 12 pixels above the bottom edge, which is 10 below the ground line, so it is
    // rooted in the strip and not on its rim.
    painter.translate(w / 2, h - 12);
    painter.scale(s * GardenModel::stageScale(m_stage), s * GardenModel::stageScale(m_stage));
    const BushModel& bush = BushModel::cached(m_stage, m_seed);
    // The mound is painted first so that leaves or clumps lie over it.
    gardenpaint::bushMound(painter, palette, bush.moundRadius);
    if (bush.isSmall)
        gardenpaint::bushLeaves(m_stage, painter, palette);
    else
        gardenpaint::bushClumps(bush, painter, palette);
}

QWidget* makeBerryGrowthSection(const berrypage::Growth& growth, BerryMotion* motion, QWidget* parent)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, parent);
    column->setObjectName(berriesids::growth);
    spanningSection(column);
    column->addWidget(
        spanning(new ThemedLabel(LocalizedText { "Mac", "berries.growth.earning",
                                     "A berry ripens for each session of 30 minutes or more that you "
                                     "don't end early, up to three a day." },
            FontStyleToken::bodyStrong, std::nullopt, ThemedLabel::Lines::wrap)));
    column->addWidget(berryIntro({ "Mac", "berries.growth.body",
        "The bush grows with every berry you pick, from a seed to a grand bramble. A bigger bush holds more "
        "ripe berries at once. It never wilts, shrinks or starts over." }));
    auto* next = new RowView(Qt::AlignVCenter, &ThemeSpacing::md);
    next->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    next->addWidget(berryText(growth.nextText, FontStyleToken::bodyStrong, {}, ThemedLabel::Lines::single));
    // The bar gets its fraction before its motion and therefore first appears at rest. A later
    // setFraction() or springFrom() on it can spring.
    auto* bar = new GrowBar(growth.progress);
    bar->setObjectName(berriesids::growthBar);
    bar->setMotion(motion);
    bar->setFixedHeight(9);
    next->addWidget(bar, 1);
    column->addWidget(next);

    // Four columns at any width, two rows for eight stages.
    auto* grid = new BerryGrid(4, 0);
    for (const berrypage::GrowthTile& tile : growth.tiles) {
        auto* body = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs);
        auto* picture = new BushTile(tile.stage, growth.seed, growth.season);
        body->addWidget(picture);
        if (tile.here) {
            // The chip is a child of the picture and in no layout, so it lies over the bush and is
            // moved into the corner by hand.
            auto* chip
                = makeBerryChip(localized("Mac", "berries.growth.here", "You are here"), true, picture);
            chip->setObjectName(berriesids::hereChip);
            const int pad = qRound(ThemePadding::standard().xs);
            chip->move(pad, pad);
        }
        auto* name = berryText(tile.name, FontStyleToken::bodyStrong, {}, ThemedLabel::Lines::single);
        name->setContentsMargins(0, qRound(ThemePadding::standard().xxs), 0, 0);
        body->addWidget(name);
        body->addWidget(
            berryText(tile.caption, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary)));
        // The same plain look as makeBerryCard(), built here because the tile for the present
        // stage needs its own border, which that function does not offer.
        ThemePainting::Card look;
        look.shadow = std::nullopt;
        look.innerHighlight = false;
        if (tile.here) {
            look.border = TARNWICK_COLOUR(ds.brand.indigo);
            look.borderWidth = StrokeToken::constant(2);
        }
        auto* card = new CardView(body, look, &ThemePadding::xs);
        card->setObjectName(berriesids::growthTilePrefix + QString::number(tile.stage));
        // Records on the card itself whether it is the present stage, so this can be read back
        // from the widget.
        card->setProperty("here", tile.here);
        grid->addCard(card);
    }
    column->addWidget(grid);
    // Takes up spare height, so the content stays at the top of a tall page.
    column->addStretch(1);
    return column;
}

QWidget* makeBerryVisitorsSection(const berrypage::Visitors& visitors, BerryMotion* motion, QWidget* parent)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, parent);
    column->setObjectName(berriesids::visitors);
    spanningSection(column);
    column->addWidget(berryIntro({ "Mac", "berries.visitors.body",
        "When your haul gets heavy enough, someone new moves in. Visitors never leave, and each one does "
        "its own small thing in the garden. Like the bush, they're just to look at." }));
    auto* progress = new RowView(Qt::AlignVCenter, &ThemeSpacing::md);
    progress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    progress->addWidget(berryText(visitors.progressText, FontStyleToken::bodyStrong));
    auto* bar = new GrowBar(visitors.progress);
    bar->setObjectName(berriesids::visitorsBar);
    bar->setMotion(motion);
    bar->setFixedHeight(9);
    progress->addWidget(bar, 1);
    column->addWidget(progress);

    // The number of columns follows the width here, with 150 as the least for one card.
    auto* grid = new BerryGrid(0, 150);
    for (const berrypage::VisitorCard& visitor : visitors.cards) {
        auto* body = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
        // Each panel hands the motion to its portrait, which registers on its own and needs
        // nothing further from this function.
        body->addWidget(new BerryVisitorPanel(visitor.visitor, motion));
        auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs);
        const double pad = ThemePadding::standard().md;
        // The padding lies round the texts only. The card itself has none, so the picture reaches
        // its edges.
        texts->setContentsMargins(qRound(pad), qRound(pad), qRound(pad), qRound(pad));
        texts->addWidget(
            berryText(visitor.movesInAt, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary)));
        texts->addWidget(berryText(visitor.name, FontStyleToken::bodyLargeStrong));
        texts->addWidget(berryText(visitor.line, FontStyleToken::captionStrong));
        texts->addWidget(
            berryText(visitor.habits, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary)));
        // Pushes the chip to the bottom of the text column, whatever the length of the texts above
        // it.
        texts->addStretch();
        // A narrow card wraps its chip onto two lines rather than cutting it.
        auto* chip = makeBerryChip(visitor.chip, visitor.movedIn, nullptr, true);
        chip->setObjectName(berriesids::visitorChip);
        texts->addWidget(chip);
        body->addWidget(texts, 1);
        auto* card = makeBerryCard(body, PaddingToken::constant(0));
        card->setObjectName(berriesids::visitorCardPrefix + toString(visitor.visitor));
        // BerryGrid::rowHeights() reads this minimum, so a card with short texts still gets 300.
        card->setMinimumHeight(300);
        grid->addCard(card);
    }
    column->addWidget(grid);
    column->addStretch(1);
    return column;
}

QWidget* makeBerryBookSection(const berrypage::Book& book, BerryMotion* motion, QWidget* parent)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, parent);
    column->setObjectName(berriesids::book);
    spanningSection(column);
    column->addWidget(berryIntro({ "Mac", "berries.book.body",
        "Every berry you pick is noted here, and weighed: heavier means rarer. Five kinds grow any day. "
        "Eight are rare: four turn up all year, and four only in their season." }));
    // Builds one grid of cards and is used for both the everyday and the rare kinds, so the two
    // keep the same look. Each grid measures its own rows.
    const auto kindGrid = [motion](const QList<berrypage::BookCard>& cards) {
        auto* grid = new BerryGrid(0, 150);
        for (const berrypage::BookCard& kind : cards) {
            auto* body = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs);
            auto* picture = new QWidget;
            picture->setFixedSize(68, 62);
            // A kind not found yet is drawn as a silhouette. The motion may be passed to any icon,
            // because setMotion() keeps it only for one that glows.
            auto* icon = new BerryIcon(kind.kind, 17, kind.glows, 1, !kind.found, picture);
            icon->setMotion(motion);
            // Centres the icon in the fixed box, also when it is taller: one 68 high goes to y =
            // -3 and loses 3 pixels at the top and bottom. Fixed boxes keep the texts below at one
            // height across the cards.
            icon->move(0, (62 - icon->height()) / 2);
            body->addWidget(picture);
            body->addWidget(
                berryText(kind.grams, FontStyleToken::bodyStrong, {}, ThemedLabel::Lines::single));
            body->addWidget(berryText(kind.name, FontStyleToken::bodyStrong,
                kind.found ? TARNWICK_COLOUR(ds.text.brand) : TARNWICK_COLOUR(ds.text.secondary)));
            body->addWidget(
                berryText(kind.odds, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary)));
            if (kind.line)
                body->addWidget(berryText(*kind.line, FontStyleToken::captionStrong));
            // The stretch sends the line about picked berries, where there is one, to the bottom
            // of the card.
            body->addStretch();
            if (kind.picked)
                body->addWidget(
                    berryText(*kind.picked, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.link)));
            ThemePainting::Card look;
            look.shadow = std::nullopt;
            look.innerHighlight = false;
            if (kind.glows)
                look.fill = ThemeColourStyle { TARNWICK_COLOUR(ds.surface.raised) };
            auto* card = new CardView(body, look, &ThemePadding::md);
            card->setObjectName(berriesids::bookCardPrefix + toString(kind.kind));
            card->setProperty("found", kind.found);
            card->setMinimumHeight(206);
            grid->addCard(card);
        }
        return grid;
    };
    const auto heading = [](const LocalizedText& text) {
        return new ThemedLabel(
            text, FontStyleToken::titleSheet, TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single);
    };
    column->addWidget(heading({ "Mac", "berries.book.everyday", "Everyday berries" }));
    column->addWidget(kindGrid(book.everyday));
    auto* rare = heading({ "Mac", "berries.book.rare", "Rare berries" });
    rare->setContentsMargins(0, qRound(ThemePadding::standard().xs), 0, 0);
    column->addWidget(rare);
    column->addWidget(kindGrid(book.rare));
    column->addStretch(1);
    return column;
}

// The order is part of the contract: item 0 is the jars card and item 1 the lately card, and
// cardRects() tells them apart by index alone. addWidget() makes both children of the parent and
// comes back through addItem().
BerryShelfCardsLayout::BerryShelfCardsLayout(QWidget* jars, QWidget* lately, QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(shelfCardsGap);
    addWidget(jars);
    addWidget(lately);
}

// A layout owns its items but not the widgets in them, which belong to their parent widget.
BerryShelfCardsLayout::~BerryShelfCardsLayout()
{
    for (QLayoutItem* item : m_items)
        delete item;
}

void BerryShelfCardsLayout::addItem(QLayoutItem* item)
{
    m_items.push_back(item);
    invalidate();
}

int BerryShelfCardsLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* BerryShelfCardsLayout::itemAt(int index) const
{
    // Qt walks a layout until it gets null, so an index out of range must give null.
    return index >= 0 && index < count() ? m_items[std::size_t(index)] : nullptr;
}

// The item now belongs to the caller, and the ones behind it move down: after the jars are taken,
// lately is item 0 and cardRects() gives empty rectangles.
QLayoutItem* BerryShelfCardsLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = m_items[std::size_t(index)];
    m_items.erase(m_items.begin() + index);
    invalidate();
    return item;
}

// The one place that decides the arrangement; measuring and placing both use it and so cannot
// disagree. The rectangles start at 0, 0 without margins, and each card has its own height at its
// own width.
std::pair<QRect, QRect> BerryShelfCardsLayout::cardRects(int width) const
{
    QLayoutItem* jars = itemAt(0);
    QLayoutItem* lately = itemAt(1);
    if (!jars || !lately)
        return {};
    if (!berrypage::shelfIsWide(width)) {
        const int jarsHeight = shelfCardHeight(jars, width);
        return { QRect(0, 0, width, jarsHeight),
            QRect(0, jarsHeight + spacing(), width, shelfCardHeight(lately, width)) };
    }
    // The lately card takes a third of the width, or its hint if that is more, but at most 290.
    // When wide, 720 with a hint of 200 gives it 240 and leaves 720 - 16 - 240 = 464 for the jars.
    // At 900 a third would be 300, so it gets 290.
    const int latelyWidth = std::max(
        std::min(shelfLatelyMaxWidth, width / 3), std::min(shelfLatelyMaxWidth, lately->sizeHint().width()));
    const int jarsWidth = std::max(0, width - spacing() - latelyWidth);
    return { QRect(0, 0, jarsWidth, shelfCardHeight(jars, jarsWidth)),
        QRect(jarsWidth + spacing(), 0, latelyWidth, shelfCardHeight(lately, latelyWidth)) };
}

int BerryShelfCardsLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const auto [jars, lately] = cardRects(width - margins.left() - margins.right());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. Cards of 300 and 420
    // need 420 side by side and 300 + 16 + 420 = 736 stacked.
    return std::max(jars.bottom(), lately.bottom()) + 1 + margins.top() + margins.bottom();
}

QSize BerryShelfCardsLayout::sizeHint() const
{
    const QLayoutItem* jars = itemAt(0);
    const QLayoutItem* lately = itemAt(1);
    if (!jars || !lately)
        return {};
    const QMargins margins = contentsMargins();
    // Asks for room for both cards side by side; the height is then measured at that width, in
    // whichever arrangement it leads to.
    const int width = jars->sizeHint().width() + spacing()
        + std::min(shelfLatelyMaxWidth, lately->sizeHint().width()) + margins.left() + margins.right();
    return { width, heightForWidth(width) };
}

// The cards can be stacked, so the least width is that of the wider one, not the sum. The height
// here is only a lower bound, as heightForWidth() gives the real one.
QSize BerryShelfCardsLayout::minimumSize() const
{
    QSize least;
    for (const QLayoutItem* item : m_items)
        least = least.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return least.grownBy(margins);
}

void BerryShelfCardsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    // isWide() answers from this value, so it describes the last placement and means nothing
    // before the first.
    m_wide = berrypage::shelfIsWide(area.width());
    const auto [jars, lately] = cardRects(area.width());
    if (QLayoutItem* item = itemAt(0))
        item->setGeometry(jars.translated(area.topLeft()));
    if (QLayoutItem* item = itemAt(1))
        item->setGeometry(lately.translated(area.topLeft()));
}

// The clock goes on to the jar pictures, which hold a reference to it, so it has to outlive the
// section.
BerryShelfSection::BerryShelfSection(const berrypage::Shelf& shelf, const Clock& clock, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(berriesids::shelf);
    spanningSection(this);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(column);
    auto* intro = berryIntro({ "Mac", "berries.shelf.body",
        "Each month's berries go in one jar. On the 1st the jar gets a lid and a label and goes up on the "
        "shelf, weighed. Over a year it becomes a row of good months." });
    intro->setObjectName(berriesids::shelfIntro);
    column->addWidget(intro);

    auto* jarsRow = new QWidget;
    auto* jarsLayout = new QHBoxLayout(jarsRow);
    jarsLayout->setContentsMargins(6, 0, 6, 0);
    // No spacing between the jars, so that their pieces of plank join into one shelf.
    jarsLayout->setSpacing(0);
    for (const berrypage::ShelfJar& jar : shelf.jars) {
        auto* item = new ColumnView(Qt::AlignHCenter, &ThemeSpacing::xxs);
        item->setObjectName(berriesids::jarPrefix + jar.jar.month);
        item->addWidget(new BerryShelfJarPicture(jar, clock));
        // The texts wrap under their jar rather than running past it (the last one off the card).
        for (ThemedLabel* text : { berryText(jar.countLine, FontStyleToken::captionStrong),
                 berryText(jar.status, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary)) }) {
            text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // A wider text would widen its column and open a gap in the plank.
            text->setFixedWidth(shelfJarWidth);
            item->addWidget(text);
        }
        jarsLayout->addWidget(item);
    }
    jarsLayout->addStretch();
    m_jars = new QScrollArea;
    m_jars->setObjectName(berriesids::shelfJars);
    m_jars->setFrameShape(QFrame::NoFrame);
    // setWidget() turns on background filling for the widget it takes, so switching it off has to
    // come afterwards.
    m_jars->setWidget(jarsRow);
    // The scroll area fills what it holds with the window's colour: a square band inside the card.
    jarsRow->setAutoFillBackground(false);
    m_jars->setWidgetResizable(true);
    m_jars->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_jars->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_jars->viewport()->setAutoFillBackground(false);
    // Room for the horizontal bar is reserved from the start. Vertical scrolling is off, so a bar
    // appearing later would otherwise cover the lowest texts.
    m_jars->setFixedHeight(jarsRow->sizeHint().height() + m_jars->horizontalScrollBar()->sizeHint().height());
    // The current month stands at the right end: keep it in view as the row settles its width, until
    // the person scrolls.
    QScrollBar* jarsBar = m_jars->horizontalScrollBar();
    // The range changes whenever the row or the view gets another width, and each change moves the
    // view to the new end while m_followEnd holds.
    connect(jarsBar, &QScrollBar::rangeChanged, this, [this, jarsBar](int, int maximum) {
        if (m_followEnd)
            jarsBar->setValue(maximum);
    });
    // Only actions on the bar, such as dragging or the wheel, emit this signal. setValue() does
    // not, so following the end does not switch itself off.
    connect(jarsBar, &QScrollBar::actionTriggered, this, [this] { m_followEnd = false; });
    auto* shelfCard = makeBerryCard(m_jars, &ThemePadding::md);

    auto* lately = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    auto* heading = new ThemedLabel(LocalizedText { "Mac", "berries.shelf.lately", "Picked lately" },
        FontStyleToken::bodyStrong, std::nullopt, ThemedLabel::Lines::single);
    heading->setContentsMargins(0, 0, 0, qRound(ThemePadding::standard().xs));
    lately->addWidget(heading);
    // With nothing picked, the hint stands alone and the loop below does not run.
    if (shelf.recent.isEmpty()) {
        lately->addWidget(spanning(new ThemedLabel(
            LocalizedText {
                "Mac", "berries.shelf.empty", "Nothing picked yet. Your first berry shows up here." },
            FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap)));
    }
    const int rowPad = qRound(ThemePadding::standard().xs);
    for (qsizetype i = 0; i < shelf.recent.size(); ++i) {
        const berrypage::RecentBerry& berry = shelf.recent[i];
        // Dividers go between rows only: three berries get two.
        if (i > 0)
            lately->addWidget(new DividerView(DividerVariant::secondary));
        auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm);
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->setContentsMargins(0, rowPad, 0, rowPad);
        auto* iconBox = new QWidget;
        iconBox->setFixedSize(26, 26);
        // Neither glowing nor a silhouette, so even a rare berry is painted still and needs no
        // motion. An icon larger than the 26 pixel box is centred with a negative offset and
        // trimmed at its edges.
        auto* icon = new BerryIcon(berry.kind, 7.5, false, 1, false, iconBox);
        icon->move((26 - icon->width()) / 2, (26 - icon->height()) / 2);
        row->addWidget(iconBox);
        // The name wraps; the weight and date keep their whole width.
        // A rare berry's chip goes under its name, which would not fit beside it in the narrow card.
        auto* naming = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs);
        naming->addWidget(berryText(berry.name, FontStyleToken::bodyStrong));
        if (berry.rare)
            naming->addWidget(makeBerryChip(localized("Mac", "berries.shelf.rare", "Rare"), false));
        row->addWidget(naming, 1);
        auto* trailing = new ColumnView(Qt::AlignRight, SpacingToken::constant(0));
        for (ThemedLabel* text :
            { berryText(berry.weight, FontStyleToken::captionStrong, {}, ThemedLabel::Lines::single),
                berryText(berry.date, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary),
                    ThemedLabel::Lines::single) }) {
            // Fixed across, so a tight row takes the width from the name, which can wrap.
            text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            trailing->addWidget(text);
        }
        row->addWidget(trailing);
        lately->addWidget(row);
    }
    lately->addStretch();
    m_lately = makeBerryCard(lately, &ThemePadding::lg);
    m_lately->setObjectName(berriesids::shelfLately);

    // The holder passes on that its height depends on its width. The layout attaches itself to it
    // in its constructor and takes both cards in.
    auto* cards = new QWidget;
    QSizePolicy cardsPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cardsPolicy.setHeightForWidth(true);
    cards->setSizePolicy(cardsPolicy);
    m_cards = new BerryShelfCardsLayout(shelfCard, m_lately, cards);
    column->addWidget(cards);
}

bool BerryShelfSection::isWide() const
{
    return m_cards->isWide();
}

// Runs on each show, so the shelf opens at its end again even after the person has scrolled
// elsewhere. Later changes of the range still go by m_followEnd.
void BerryShelfSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The current month stands at the right end: open there.
    m_jars->horizontalScrollBar()->setValue(m_jars->horizontalScrollBar()->maximum());
}

} // namespace tarnwick
