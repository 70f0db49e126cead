/*
 * Checks the arithmetic of two layouts, mostly through static functions that need no widgets:
 * measure() reports the size for a proposed width, and place() or rows() shows where the views go.
 * The two-column layout gets its views as functions from width to height, so a test can also see
 * which widths were asked for. The wrapping layout works from fixed sizes. A last test drives the
 * two-column layout through Qt with real widgets and expects the same numbers.
 */
#include "TarnwickDesign/Components/TwoColumnLayout.h"
#include "TarnwickDesign/Components/WrapLayout.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using Heights = std::vector<TwoColumnLayout::HeightForWidth>;
// Breakpoint 500, 20 between the columns and 10 between stacked views. At the breakpoint each
// column is (500 - 20) / 2 = 240 wide.
const TwoColumnLayout::Parameters kParameters { 500, 20, 10 };

// Views whose height is fixed, and one that grows as it narrows (text wrapping).
Heights views(std::vector<double> heights)
{
    Heights list;
    // Each function captures its height by value, since it is called long after the loop variable
    // is gone.
    for (double h : heights)
        list.push_back([h](double) { return h; });
    return list;
}

TEST(TwoColumnLayout, TheBreakpointTable)
{
    struct Case
    {
        // Empty means that no width was proposed.
        std::optional<double> width;
        std::size_t count;
        QSizeF size;
    };
    const std::vector<Case> cases {
        { 500, 3, { 500, 80 } }, // exactly the breakpoint: two columns, taller of first and third
        { 499, 3, { 499, 40 + 30 + 80 + 2 * 10 } }, // one point less: stacked, middle included
        { std::nullopt, 3, { 500, 80 } }, // no proposal: the breakpoint width, two columns
        { 900, 2, { 900, 40 + 30 + 10 } }, // two views: always one column
        { 900, 4, { 900, 40 + 30 + 80 + 5 + 3 * 10 } },
        { 300, 0, { 300, 0 } }, // no views: no negative spacing
    };
    const std::vector<double> heights { 40, 30, 80, 5 };
    for (const Case& c : cases) {
        // Takes the first `count` heights, so only the case with four views includes the 5.
        Heights items = views({ heights.begin(), heights.begin() + long(c.count) });
        EXPECT_EQ(TwoColumnLayout::measure(c.width, items, kParameters), c.size)
            << c.width.value_or(-1) << " x " << c.count;
    }
}

// The middle view's 999 would dominate the result if it were measured. Instead the height is the
// larger of 1000 / 240 and 2400 / 240, which is 10.
TEST(TwoColumnLayout, TwoColumnsMeasureAtHalfTheWidthAndHideTheMiddleView)
{
    std::vector<double> askedWidths;
    Heights items { [&](double w) {
                       askedWidths.push_back(w);
                       return 1000 / w;
                   },
        [](double) { return 999.0; },
        [&](double w) {
            askedWidths.push_back(w);
            return 2400 / w;
        } };
    EXPECT_EQ(TwoColumnLayout::measure(std::nullopt, items, kParameters), QSizeF(500, 10));
    // Each outer view is asked once, at the column width. This has to be checked before place(),
    // which asks again.
    EXPECT_EQ(askedWidths, (std::vector<double> { 240, 240 }));

    // Columns are (600 - 20) / 2 = 290 wide here. Views keep their own height whatever the
    // rectangle offers, and the hidden one gets an empty frame so that frames still match views by
    // index.
    const std::vector<QRectF> frames = TwoColumnLayout::place(QRectF(10, 20, 600, 300), items, kParameters);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], QRectF(10, 20, 290, 1000 / 290.0));
    EXPECT_EQ(frames[1], QRectF(10, 20, 0, 0));
    EXPECT_EQ(frames[2], QRectF(10 + 290 + 20, 20, 290, 2400 / 290.0));
}

TEST(TwoColumnLayout, OneColumnStacksEveryViewAtTheFullWidth)
{
    const std::vector<QRectF> frames
        = TwoColumnLayout::place(QRectF(0, 5, 400, 300), views({ 40, 30, 80 }), kParameters);
    // Each top is the one before plus its height and the spacing: 5 + 40 + 10 = 55, then 55 + 30 +
    // 10 = 95.
    EXPECT_EQ(frames, (std::vector<QRectF> { { 0, 5, 400, 40 }, { 0, 55, 400, 30 }, { 0, 95, 400, 80 } }));
}

TEST(WrapLayout, RowsBreakOnlyWhenTheNextViewDoesNotFit)
{
    const std::vector<QSizeF> sizes { { 50, 20 }, { 40, 30 }, { 60, 10 }, { 200, 15 } };
    // 50 + 8 + 40 = 98; + 8 + 60 = 166.
    EXPECT_EQ(WrapLayout::rows(166, sizes, 8),
        (std::vector<WrapLayout::Row> { { { 0, 1, 2 }, 166, 30 }, { { 3 }, 200, 15 } }));
    EXPECT_EQ(WrapLayout::rows(165, sizes, 8),
        (std::vector<WrapLayout::Row> { { { 0, 1 }, 98, 30 }, { { 2 }, 60, 10 }, { { 3 }, 200, 15 } }));
    // Narrower than every view: one view a row, none dropped or shrunk; the proposed width is reported.
    EXPECT_EQ(WrapLayout::measure(10, sizes, 8), QSizeF(10, 20 + 30 + 10 + 15 + 3 * 8));
    // No width: one row, its own width.
    EXPECT_EQ(WrapLayout::measure(std::nullopt, sizes, 8), QSizeF(50 + 40 + 60 + 200 + 3 * 8, 30));
    EXPECT_EQ(WrapLayout::measure(std::nullopt, {}, 8), QSizeF(0, 0));
    EXPECT_EQ(WrapLayout::measure(120, {}, 8), QSizeF(120, 0));
}

TEST(WrapLayout, PlacesRowsTopAlignedFromTheLeft)
{
    const std::vector<QSizeF> sizes { { 50, 20 }, { 40, 30 }, { 60, 10 } };
    const std::vector<QRectF> frames = WrapLayout::place(QRectF(5, 5, 100, 100), sizes, 8);
    // The second view starts at 5 + 50 + 8 = 63. The third would need 166 of the 100 available, so
    // it moves below the tallest view of the first row, to 5 + 30 + 8 = 43.
    EXPECT_EQ(frames, (std::vector<QRectF> { { 5, 5, 50, 20 }, { 63, 5, 40, 30 }, { 5, 43, 60, 10 } }));
}

// A widget with a fixed hint, to drive the layouts through Qt.
class Fixed final : public QWidget
{
public:
    explicit Fixed(QSize hint)
        : m_hint(hint)
    { }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

TEST(TwoColumnLayout, AsAQtLayoutItGivesTheMiddleWidgetNoRoomInTwoColumns)
{
    QWidget holder;
    auto* layout = new TwoColumnLayout(kParameters, &holder);
    auto* first = new Fixed({ 100, 40 });
    auto* middle = new Fixed({ 100, 30 });
    auto* third = new Fixed({ 100, 80 });
    layout->addWidget(first);
    layout->addWidget(middle);
    layout->addWidget(third);
    EXPECT_EQ(layout->heightForWidth(500), 80);
    layout->setGeometry(QRect(0, 0, 500, 80));
    EXPECT_EQ(first->geometry(), QRect(0, 0, 240, 40));
    EXPECT_TRUE(middle->geometry().isEmpty());
    EXPECT_EQ(third->geometry(), QRect(260, 0, 240, 80));
    // One pixel under the breakpoint the same layout stacks again and the middle widget gets its
    // room back, at 40 + 10 = 50.
    layout->setGeometry(QRect(0, 0, 499, 170));
    EXPECT_EQ(middle->geometry(), QRect(0, 50, 499, 30));
}

} // namespace
} // namespace tarnwick
