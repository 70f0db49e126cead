#pragma once

#include "TarnwickApp/Garden/BerrySections.h"
#include "TarnwickCore/Clock.h"

#include <QLayout>
#include <QWidget>
#include <utility>
#include <vector>

namespace tarnwick {

class BerryMotion;
class CardView;

// Cards in rows: a fixed number of columns, or as many of at least `minColumn` px as fit (at least
// one); every cell of a row is as high as the row's highest card.
class BerryGrid final : public QWidget
{
    Q_OBJECT

public:
    BerryGrid(int columns, int minColumn, QWidget* parent = nullptr);
    void addCard(QWidget* card);
    int columnsFor(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<int> rowHeights(int width) const;
    void place();

    int m_columns;
    int m_minColumn;
    std::vector<QWidget*> m_cards;
};

// A stage's bush on its patch of ground under a daytime sky.
class BushTile final : public QWidget
{
    Q_OBJECT

public:
    BushTile(int stage, int seed, BerrySeason season, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_stage;
    int m_seed;
    BerrySeason m_season;
};

// The sections' moving pieces follow `motion`; without it they stand still.
// How the bush grows: the earning rule, the way to the next stage and a tile for each stage.
QWidget* makeBerryGrowthSection(
    const berrypage::Growth& growth, BerryMotion* motion = nullptr, QWidget* parent = nullptr);
// The five visitors, moved in or still to come.
QWidget* makeBerryVisitorsSection(
    const berrypage::Visitors& visitors, BerryMotion* motion = nullptr, QWidget* parent = nullptr);
// Every kind of berry, the rare ones hidden until found.
QWidget* makeBerryBookSection(
    const berrypage::Book& book, BerryMotion* motion = nullptr, QWidget* parent = nullptr);

// The jar card and the "Picked lately" card: side by side from 640 px, the second one 290 px wide at
// most and at least a third of the row; stacked below. Every width is measured in the arrangement it
// will be laid out in, so a parent asking about a new width is not answered for the old one.
class BerryShelfCardsLayout final : public QLayout
{
public:
    BerryShelfCardsLayout(QWidget* jars, QWidget* lately, QWidget* parent);
    ~BerryShelfCardsLayout() override;
    // How the cards were laid out last (side by side before the first time).
    bool isWide() const { return m_wide; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // The cards' places in a row of `width` px, from the top left corner.
    std::pair<QRect, QRect> cardRects(int width) const;

    std::vector<QLayoutItem*> m_items;
    bool m_wide = true;
};

// The month jars on their shelf beside the berries picked lately; side by side from 640 px, stacked
// below.
class BerryShelfSection final : public QWidget
{
    Q_OBJECT

public:
    // The jars are drawn at `clock`'s time.
    BerryShelfSection(const berrypage::Shelf& shelf, const Clock& clock, QWidget* parent = nullptr);
    bool isWide() const;
    QWidget* latelyCard() const { return m_lately; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    BerryShelfCardsLayout* m_cards = nullptr;
    QWidget* m_lately = nullptr;
    class QScrollArea* m_jars = nullptr;
    bool m_followEnd = true;
};

} // namespace tarnwick
