/*
 * Works the selection widgets by mouse, keyboard and setter, and checks that the selected value,
 * the look of the options and the change signals agree. Options are reached by position: a track's
 * buttons follow the order of the entries passed in, while a filter row puts its "All" chip first,
 * so the first key given is chip 1. Clicks, focus and geometry need a shown widget, so show()
 * comes before them. The signal spies are connected after construction and count only later
 * changes.
 */
#include "TarnwickDesign/Components/AppGroupModeSelectorView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/FilterSelectionButton.h"
#include "TarnwickDesign/Components/FilterSelectionView.h"
#include "TarnwickDesign/Components/SegmentedTrack.h"
#include "TarnwickDesign/Components/SelectorView.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// The first field is the entry's id, not its position. The two agree for A, B, C in this order,
// but in the pair of A and C below, C has id 2 and index 1.
const SelectorEntry kA { 0, std::nullopt, { "Design", "test.a", "A" } };
const SelectorEntry kB { 1, ImageResources::Icons::calendar, { "Design", "test.b", "B" } };
const SelectorEntry kC { 2, std::nullopt, { "Design", "test.c", "C" } };

// Asks the buttons themselves and not selectedIndex(), so a second button left checked would show.
std::vector<bool> checkedStates(const SegmentedTrack& track)
{
    std::vector<bool> states;
    for (int i = 0; i < track.count(); ++i)
        states.push_back(track.button(i)->isChecked());
    return states;
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

TEST(SelectorView, TappingAnOptionWritesExactlyThatEntry)
{
    SelectorView selector({ kA, kB, kC }, kA);
    selector.resize(300, SelectorView::trackHeight);
    selector.show();
    // The plain number pins trackHeight: changing the constant makes this fail.
    EXPECT_EQ(selector.height(), 33);
    QSignalSpy changed(&selector, &SelectorView::selectedEntryChanged);
    click(selector.track()->button(1));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<SelectorEntry>(), kB);
    EXPECT_EQ(selector.selectedEntry(), kB);
    EXPECT_EQ(checkedStates(*selector.track()), (std::vector<bool> { false, true, false }));
    click(selector.track()->button(1)); // the same again: no change to announce
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(selector.track()->button(1)->accessibleName(), QStringLiteral("B"));
}

TEST(SelectorView, SelectionIsByWholeEntryNotById)
{
    // Same id and icon as kB and only another text, so matching by id would wrongly select index
    // 1.
    const SelectorEntry renamed { 1, ImageResources::Icons::calendar, { "Design", "test.other", "Other" } };
    SelectorView selector({ kA, kB }, renamed);
    // Tests for an empty optional. Index 0 would count as a value here, so "nothing selected" and
    // "first selected" stay apart.
    EXPECT_FALSE(selector.track()->selectedIndex());
    EXPECT_TRUE(selector.track()->plateRect().isEmpty());
    selector.setSelectedEntry(kA);
    EXPECT_EQ(selector.track()->selectedIndex(), 0);

    // The third argument is the selected entry. The selector is made without a parent, so the test
    // deletes it.
    auto* pair = SelectorView::twoEntries(kA, kC, kC);
    EXPECT_EQ(pair->entries(), (std::vector<SelectorEntry> { kA, kC }));
    EXPECT_EQ(pair->track()->selectedIndex(), 1);
    delete pair;
}

TEST(SelectorView, ThePlateFollowsItsButtonWhenTheButtonsMoveWithoutTheTrackResizing)
{
    SelectorView selector({ kA, kB, kC }, kB);
    selector.resize(300, SelectorView::trackHeight);
    selector.show();
    SegmentedTrack& track = *selector.track();
    (void)track.grab();
    // The starting point: after a paint the plate lies exactly on the selected button.
    ASSERT_EQ(track.plateRect(), QRectF(track.button(1)->geometry()));

    // A wider first option pushes the others along inside the same track.
    track.button(0)->setMinimumWidth(track.button(0)->width() + 40);
    // Changing the minimum width only posts a layout request. This delivers the requests waiting
    // for any widget, so the buttons move while the track keeps its size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    (void)track.grab();
    EXPECT_EQ(track.plateRect(), QRectF(track.button(1)->geometry()));
}

TEST(SelectorView, KeyboardSelectsTheFocusedOption)
{
    SelectorView selector({ kA, kB, kC }, kA);
    selector.resize(300, SelectorView::trackHeight);
    selector.show();
    // Keyboard focus needs an active window; without one focusWidget() could be null below.
    QApplication::setActiveWindow(&selector);
    selector.track()->button(0)->setFocus(Qt::TabFocusReason);
    // Each option is its own tab stop, so one Tab goes to the next option and not out of the
    // track.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(selector.track()->button(1)->hasFocus());
    QTest::keyClick(selector.track()->button(1), Qt::Key_Space);
    EXPECT_EQ(selector.selectedEntry(), kB);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(selector.track()->button(2), Qt::Key_Return);
    EXPECT_EQ(selector.selectedEntry(), kC);
}

TEST(AppGroupModeSelectorView, BlockLeftAllowRightWithItsDescription)
{
    AppGroupModeSelectorView selector(AppGroupBlockingType::block);
    selector.resize(400, 120);
    selector.show();
    EXPECT_EQ(selector.track()->height(), 52);
    EXPECT_EQ(selector.track()->button(0)->text(), QStringLiteral("Block"));
    EXPECT_EQ(selector.track()->button(1)->text(), QStringLiteral("Allow"));
    QSignalSpy changed(&selector, &AppGroupModeSelectorView::selectedModeChanged);
    click(selector.track()->button(1));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(selector.selectedMode(), AppGroupBlockingType::allow);
    const auto* description = selector.findChild<QLabel*>(ComponentIds::appGroupModeDescription);
    ASSERT_NE(description, nullptr);
    // Allow mode blocks everything except the choice, which is why its text speaks of blocking.
    EXPECT_EQ(
        description->text(), QStringLiteral("All apps and websites will be blocked. Choose what stays open"));
    // Tested as a bit, since the alignment can carry a vertical part as well.
    EXPECT_TRUE(description->alignment() & Qt::AlignTrailing);
}

// The description was held to two lines: a narrow card or a longer translation cut it off. It keeps the
// room of the longer of the two descriptions at its width, so it neither clips nor jumps with the mode.
TEST(AppGroupModeSelectorView, TheDescriptionIsNeverCutAndKeepsItsHeightAcrossModes)
{
    AppGroupModeSelectorView selector(AppGroupBlockingType::block);
    // Narrow enough to make the descriptions wrap, so their heights depend on the text.
    selector.resize(200, 120);
    selector.show();
    QCoreApplication::processEvents();
    auto* description = selector.findChild<QLabel*>(ComponentIds::appGroupModeDescription);
    ASSERT_NE(description, nullptr);
    const int blockHeight = description->height();
    selector.setSelectedMode(AppGroupBlockingType::allow);
    QCoreApplication::processEvents();
    EXPECT_EQ(description->height(), blockHeight);
    // Equal heights alone would also hold for a label cut in both modes. This compares the height
    // with what the present text needs at the real width.
    EXPECT_GE(description->height(), description->heightForWidth(description->width()));
    selector.setSelectedMode(AppGroupBlockingType::block);
    EXPECT_GE(description->height(), description->heightForWidth(description->width()));
}

// A long label (a translation) widens the track instead of being cut, and the segments stay equal.
TEST(SegmentedTrack, EverySegmentFitsTheLongestLabel)
{
    SegmentedTrack track(
        { 52, &ThemePadding::sm, &ThemePadding::md, &ThemePadding::sm, FontStyleToken::bodyLarge, 20.0 });
    track.setOptions({ { ImageResources::Icons::appLockBlockMode, QStringLiteral("Bloquear todo el tiempo") },
        { ImageResources::Icons::appLockAllowMode, QStringLiteral("Permitir") } });
    track.resize(120, 52);
    track.show();
    // At just the minimum width it asks for, the track must still have room for the long label in
    // its segment.
    track.resize(track.minimumSizeHint().width(), 52);
    QCoreApplication::processEvents();
    const int longest = track.button(0)->sizeHint().width();
    EXPECT_GE(track.button(0)->width(), longest);
    // An odd width cannot be halved evenly: 301 gives 150 and 151, so one pixel of difference is
    // allowed.
    EXPECT_NEAR(track.button(1)->width(), track.button(0)->width(), 1);
}

TEST(FilterSelectionView, ChipsFollowTheBoundKey)
{
    // With no filters and no key, the "All" chip is still there and is the selected one.
    FilterSelectionView empty({}, std::nullopt);
    ASSERT_EQ(empty.chips().size(), 1u);
    EXPECT_TRUE(empty.chips()[0]->isSelected());
    EXPECT_EQ(empty.chips()[0]->text(), QStringLiteral("All"));

    FilterSelectionView row({ { QStringLiteral("focus"), QStringLiteral("Focus") },
                                { QStringLiteral("sleep"), QStringLiteral("Sleep") } },
        QStringLiteral("sleep"));
    row.show();
    const auto chips = row.chips();
    EXPECT_EQ(std::vector<bool>({ chips[0]->isSelected(), chips[1]->isSelected(), chips[2]->isSelected() }),
        std::vector<bool>({ false, false, true }));
    QSignalSpy changed(&row, &FilterSelectionView::selectedKeyChanged);
    click(chips[2]); // the chosen chip again: it stays
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(chips[2]->isSelected());
    click(chips[1]);
    EXPECT_EQ(row.selectedKey(), QStringLiteral("focus"));
    click(chips[0]);
    // "All" stands for no key at all, not for an empty string.
    EXPECT_EQ(row.selectedKey(), std::nullopt);
    // From "sleep" to "focus" and from "focus" to none; the repeated click added nothing.
    EXPECT_EQ(changed.count(), 2);

    // A key without a chip selects nothing, not even "All", which matches only a missing key.
    row.setSelectedKey(QStringLiteral("unknown"));
    for (auto* chip : row.chips())
        EXPECT_FALSE(chip->isSelected());
}

TEST(FilterSelectionView, LongLabelsStayOnOneLineAndScrollSideways)
{
    const QString label = QStringLiteral("A chip label long enough to overflow a narrow row");
    FilterSelectionView row({ { QStringLiteral("long"), label } }, std::nullopt);
    row.resize(120, row.sizeHint().height());
    row.show();
    FilterSelectionButton* chip = row.chips()[1];
    // Measured against the first part of the label only, a lower bound that does not depend on the
    // chip's padding.
    EXPECT_GT(
        chip->width(), QFontMetrics(chip->font()).horizontalAdvance(QStringLiteral("A chip label long")));
    EXPECT_EQ(chip->height(), chip->sizeHint().height());
    // The content being wider than the viewport is what makes the row scroll instead of squeezing
    // the chip.
    EXPECT_GT(row.widget()->width(), row.viewport()->width());
}
