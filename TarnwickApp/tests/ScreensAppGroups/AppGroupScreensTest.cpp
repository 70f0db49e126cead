/*
 * Exercises the app group screens through their widgets: the editor as a page or a sheet with its
 * picker column, the groups page, the delete confirmation and the icon tile. In the editor tests,
 * open replaces the model and the view on top of one AppGroupsWorld; a test then types and clicks
 * by object name and compares the screen, the model's state and the stored groups. Edits stay in
 * the model until they are saved. Popups close from the event loop, so it has to run before
 * currentPopup is checked.
 */
#include "../AppGroupsScreens/AppGroupsScreensSamples.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupsPopups.h"
#include "TarnwickApp/AppGroups/AppGroupsViewModel.h"
#include "TarnwickApp/AppGroups/DeleteAppGroupViewModel.h"
#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupEditorView.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupPickerColumn.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupRowView.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsIds.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsPageView.h"
#include "TarnwickApp/Screens/AppGroups/ChosenRowView.h"
#include "TarnwickApp/Screens/AppGroups/DeleteAppGroupConfirmView.h"
#include "TarnwickApp/Screens/Common/AppGroupIconTile.h"
#include "TarnwickApp/Screens/Common/AppIconView.h"
#include "TarnwickApp/Screens/Common/ChoiceRowView.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickDesign/Components/AppGroupModeSelectorView.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TestSupport/TestSupport.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
namespace Ids = tarnwick::AppGroupsIds;

namespace {

// Returns null without reporting a failure, so tests can also use it to assert that a control was
// never created.
template <typename T = QWidget> T* find(const QWidget& parent, const QString& name)
{
    return parent.findChild<T*>(name);
}

// A missing label yields a readable marker with its name, so the comparison in the test fails with
// a clear message and no null is dereferenced.
QString textOf(const QWidget& parent, const QString& name)
{
    auto* label = find<ThemedLabel>(parent, name);
    return label ? label->fullText() : QStringLiteral("<missing %1>").arg(name);
}

// isVisible also requires the window to be on screen, so the view has to be shown first. A widget
// that does not exist counts as not shown, which means a false result does not tell hidden from
// absent.
bool shown(const QWidget& parent, const QString& name)
{
    auto* widget = find(parent, name);
    return widget && widget->isVisible();
}

// The assertion only leaves this helper; the calling test carries on after the recorded failure.
// The text is added to what the field already holds.
void type(const QWidget& parent, const QString& field, const QString& text)
{
    auto* input = find<TextInputView>(parent, field);
    ASSERT_NE(input, nullptr) << field.toStdString();
    input->lineEdit()->setFocus();
    QTest::keyClicks(input->lineEdit(), text);
}

// Selects everything and presses Backspace, so the change reaches the field as a user's edit
// would, not as a programmatic setText.
void clear(const QWidget& parent, const QString& field)
{
    auto* line = find<TextInputView>(parent, field)->lineEdit();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
}

void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Gives the rows in the order a user sees them. findChildren follows the object tree, which need
// not match the screen, so the rows are sorted by their y position; that comparison holds for rows
// with the same parent.
QList<ChoiceRowView*> visibleRows(const QWidget& parent, const QString& name)
{
    QList<ChoiceRowView*> rows;
    for (auto* row : parent.findChildren<ChoiceRowView*>(name)) {
        if (row->isVisible())
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return rows;
}

QStringList names(const QList<ChoiceRowView*>& rows)
{
    QStringList result;
    for (auto* row : rows)
        result.append(row->name());
    return result;
}

// Holds one world with a single stored group, Social, and the editor currently open on it. The
// world is seeded from social, so social is declared first.
class EditorScreenTest : public ::testing::Test
{
public:
    AppGroup social = blockGroup(QStringLiteral("Social"));
    AppGroupsWorld h { { social } };
    // The view refers to the model, so it is declared after it and is destroyed before it.
    std::unique_ptr<EditAppGroupViewModel> model;
    std::unique_ptr<AppGroupEditorView> view;

    EditorScreenTest()
    {
        // Has to be filled before an editor is shown, because showing it triggers the scan that
        // reads this list.
        h.installedApps.apps = { app("browser", "Browser"), app("chat", "Chat"), app("mail", "Mail") };
    }

    // Opens a fresh editor; no group means a new one. The returned reference is valid only until
    // the next call, which destroys this view.
    AppGroupEditorView& open(std::optional<AppGroup> group, AppGroupEditorPlacement placement)
    {
        // The old view still refers to the old model, so it must go before the model is replaced
        // below.
        view.reset();
        model = h.factory->makeEditAppGroupViewModel(std::move(group), placement);
        view = std::make_unique<AppGroupEditorView>(*model);
        view->show();
        // Lets the app scan and the first layout finish, so callers find the rows in place.
        processEvents();
        return *view;
    }
};

} // namespace

TEST_F(EditorScreenTest, TheEmptyAppListPointsToWhereThePickerIs)
{
    auto& editor = open(std::nullopt, AppGroupEditorPlacement::sheet);
    // Wide enough for the cards to stand side by side, so the text says "on the right"; at 480
    // they stack and it must say "below". The assertions on isStacked make sure each text is read
    // in the layout it belongs to.
    editor.resize(1100, 700);
    processEvents();
    ASSERT_FALSE(editor.isStacked());
    EXPECT_EQ(textOf(editor, Ids::appsEmpty), QStringLiteral("No apps yet. Pick them on the right."));
    editor.resize(480, 700);
    processEvents();
    ASSERT_TRUE(editor.isStacked());
    EXPECT_EQ(textOf(editor, Ids::appsEmpty), QStringLiteral("No apps yet. Pick them below."));
}

TEST_F(EditorScreenTest, ANewGroupIsNamedFilledAndSavedThroughTheControls)
{
    // Gives the view manager a popup that Save can close. The editor under test is opened
    // separately.
    h.viewManager.present(AppGroupsPopups::editAppGroup(std::nullopt));
    auto& editor = open(std::nullopt, AppGroupEditorPlacement::sheet);
    EXPECT_EQ(textOf(editor, Ids::title), QStringLiteral("New app group"));
    EXPECT_EQ(textOf(editor, Ids::nameCounter), QStringLiteral("0/30"));
    EXPECT_EQ(find<TextInputView>(editor, Ids::nameField)->lineEdit()->placeholderText(),
        QStringLiteral("Social media"));
    // A new group has nothing to delete, and a sheet is left through Cancel, so neither the delete
    // button nor the back link is created.
    EXPECT_FALSE(find(editor, Ids::deleteButton));
    EXPECT_FALSE(find(editor, Ids::backLink));
    EXPECT_TRUE(shown(editor, Ids::cancelButton));
    EXPECT_TRUE(find(editor, Ids::modeSelector)->isEnabled());
    EXPECT_TRUE(shown(editor, Ids::appsEmpty));
    EXPECT_TRUE(shown(editor, Ids::websitesEmpty));
    EXPECT_TRUE(find<QAbstractButton>(editor, Ids::websitesSwitch)->isChecked());
    auto* save = find<ButtonView>(editor, Ids::saveButton);
    EXPECT_FALSE(save->isEnabled());

    // The installed apps were scanned when the editor came on screen.
    EXPECT_EQ(h.installedApps.scans, 1);
    EXPECT_EQ(names(visibleRows(editor, Ids::appRow)), texts({ "Browser", "Chat", "Mail" }));

    type(editor, Ids::nameField, QStringLiteral("Games"));
    EXPECT_EQ(textOf(editor, Ids::nameCounter), QStringLiteral("5/30"));
    EXPECT_FALSE(save->isEnabled()); // a block list with nothing chosen

    auto* mail = visibleRows(editor, Ids::appRow).at(2);
    // Mapped to the editor, not read as the row's own position, so that a scroll or a shift of the
    // parent would show up as well.
    const QPoint mailAt = mail->mapTo(&editor, QPoint());
    click(mail);
    auto rows = visibleRows(editor, Ids::appRow);
    // The picked row stays under the pointer.
    EXPECT_EQ(names(rows), texts({ "Browser", "Chat", "Mail" }));
    EXPECT_EQ(mail->mapTo(&editor, QPoint()), mailAt);
    EXPECT_TRUE(rows.last()->isChosen());
    EXPECT_FALSE(rows.first()->isChosen());
    EXPECT_EQ(textOf(editor, Ids::appsCount), QStringLiteral("1"));
    EXPECT_FALSE(shown(editor, Ids::appsEmpty));
    ASSERT_TRUE(save->isEnabled());

    click(save);
    // Social from the fixture plus the new group. The group is stored as soon as Save is clicked;
    // only the closing of the popup waits for the event loop.
    ASSERT_EQ(h.appGroups.customGroups().size(), 2);
    EXPECT_EQ(h.appGroups.customGroups().last().name, QStringLiteral("Games"));
    EXPECT_EQ(h.appGroups.customGroups().last().apps, QList<GroupApp> { app("mail", "Mail") });
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(h.viewManager.currentPopup().has_value());
}

// At the smallest window the editor overlapped itself and squashed Save: the cards stack and scroll
// instead, every part keeps its size, and names that fit are shown whole.
TEST_F(EditorScreenTest, FitsTheSmallestWindow)
{
    const GroupApp longName = app("chromium", "Chromium Web Browser");
    h.installedApps.apps.append(longName);
    // The page's room in a 720 by 480 window, and the sheet at its least.
    for (const auto& [placement, size] : { std::pair(AppGroupEditorPlacement::page, QSize(470, 400)),
             std::pair(AppGroupEditorPlacement::sheet, AppGroupEditorView::sheetMinimumSize) }) {
        SCOPED_TRACE(placement == AppGroupEditorPlacement::page ? "page" : "sheet");
        auto& editor = open(std::nullopt, placement);
        // Fills both chosen cards through the model, one with the long app name and one with a
        // website, so there is content that could overlap or be cut.
        model->toggleApp(longName.bundleID, longName.name);
        model->setWebsiteInput(QStringLiteral("news.example.com"));
        model->addWebsite();
        editor.resize(size);
        processEvents();
        // Qt enlarges a resize that goes below a widget's minimum size, so equality shows that the
        // editor really accepts this size.
        EXPECT_EQ(editor.size(), size);

        // Compares only the items within one layout with each other. Items of different layouts
        // may lie inside one another, as a card and its contents do, and would give false
        // overlaps.
        for (const QBoxLayout* layout : editor.findChildren<QBoxLayout*>()) {
            QList<QRect> parts;
            for (int i = 0; i < layout->count(); ++i) {
                const QLayoutItem* item = layout->itemAt(i);
                // Spacers and hidden widgets take up nothing on screen, so their rectangles are
                // left out. Nested layouts have no widget and are kept.
                if (!item->isEmpty() && (!item->widget() || item->widget()->isVisible()))
                    parts.append(item->geometry());
            }
            for (int i = 0; i < parts.size(); ++i) {
                // Starts after i so each pair is compared once: three parts give 0-1, 0-2 and 1-2.
                for (int j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(parts[i].intersects(parts[j]))
                        << layout->parentWidget()->metaObject()->className() << " " << i << " and " << j;
            }
        }
        auto* save = find<ButtonView>(editor, Ids::saveButton);
        // The button may stretch wider than its hint, but its height must match the hint exactly;
        // a lower one would mean it was squashed.
        EXPECT_EQ(save->height(), save->sizeHint().height());
        EXPECT_GE(save->width(), save->sizeHint().width());
        for (const QString& name : { Ids::chosenApp, Ids::chosenWebsite }) {
            const auto* label = find(editor, name)->findChild<ThemedLabel*>();
            ASSERT_TRUE(label);
            EXPECT_FALSE(label->isElided()) << label->fullText().toStdString();
        }
    }
}

// Where a name must be cut, the row shows it whole as its tooltip; a name that fits has none.
TEST_F(EditorScreenTest, ANameCutShortShowsWholeAsTheRowsTooltip)
{
    const GroupApp longName = app("chromium", "Chromium Web Browser");
    h.installedApps.apps.append(longName);
    auto& editor = open(std::nullopt, AppGroupEditorPlacement::page);
    model->toggleApp(longName.bundleID, longName.name);
    processEvents();
    // Sends the help event that Qt would send after hovering, which avoids waiting for the hover
    // delay. An empty result means that the row showed no tooltip.
    const auto toolTipOf = [](QWidget* row) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), row->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(row, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QWidget* chosen = find(editor, Ids::chosenApp);
    ChoiceRowView* offered = nullptr;
    // The long name appears twice, as a chosen row on the card and as an offered row in the
    // picker; both have to follow the tooltip rule.
    for (auto* row : visibleRows(editor, Ids::appRow)) {
        if (row->name() == longName.name)
            offered = row;
    }
    ASSERT_TRUE(chosen && offered);
    // At the editor's initial size the name fits in both places, so neither row has anything to
    // add in a tooltip.
    EXPECT_EQ(toolTipOf(chosen), QString());
    EXPECT_EQ(toolTipOf(offered), QString());

    // Far narrower than any window, so the name cannot fit.
    editor.resize(240, 700);
    processEvents();
    for (QWidget* row : { chosen, static_cast<QWidget*>(offered) }) {
        ASSERT_TRUE(row->findChild<ThemedLabel*>()->isElided());
        EXPECT_EQ(toolTipOf(row), longName.name);
    }
    // The tooltip belongs to the application, not to the row, so it is dismissed here and not left
    // for the next test.
    QToolTip::hideText();
}

TEST_F(EditorScreenTest, TheNameFieldShowsTakenAndTooLong)
{
    auto& editor = open(std::nullopt, AppGroupEditorPlacement::sheet);
    // An allow list can be saved with nothing chosen, so from here on the state of Save depends on
    // the name alone.
    find<AppGroupModeSelectorView>(editor, Ids::modeSelector)->setSelectedMode(AppGroupBlockingType::allow);
    model->setBlockType(AppGroupBlockingType::allow);
    auto* save = find<ButtonView>(editor, Ids::saveButton);
    auto* field = find<TextInputView>(editor, Ids::nameField);

    // Differs from the stored "Social" in case and surrounding spaces, and still has to count as
    // the same name.
    type(editor, Ids::nameField, QStringLiteral("  SOCIAL "));
    EXPECT_TRUE(shown(editor, Ids::nameTaken));
    EXPECT_EQ(textOf(editor, Ids::nameTaken), QStringLiteral("You already have a group with this name."));
    // isValid has more than two states: false marks the field as wrong, while an empty optional,
    // checked further down, leaves it neutral.
    EXPECT_EQ(field->options().isValid, std::optional<bool>(false));
    EXPECT_FALSE(save->isEnabled());

    clear(editor, Ids::nameField);
    // One character over the limit. The field keeps all 31 and reports the excess, so nothing the
    // user typed is cut off.
    type(editor, Ids::nameField, QString(31, QLatin1Char('x')));
    EXPECT_TRUE(shown(editor, Ids::nameCounterError));
    EXPECT_FALSE(shown(editor, Ids::nameCounter));
    EXPECT_EQ(textOf(editor, Ids::nameCounterError), QStringLiteral("31/30"));
    EXPECT_FALSE(shown(editor, Ids::nameTaken));
    EXPECT_FALSE(save->isEnabled());

    // Brings the name down to 30 characters, which is still allowed: the limit is inclusive.
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(shown(editor, Ids::nameCounter));
    EXPECT_EQ(field->options().isValid, std::nullopt);
    EXPECT_TRUE(save->isEnabled()); // an allow list needs only a name
}

TEST_F(EditorScreenTest, WebsitesAreAddedOnReturnAndRefusedInPlace)
{
    // Makes the view manager regard this editor as open; the check after Return needs that to tell
    // adding a website from saving and leaving.
    showAppGroupEditor(h.viewManager, AppGroupEditorTarget::open(social));
    auto& editor = open(social, AppGroupEditorPlacement::page);
    // The website field is in the picker's websites tab, which has to be selected before the field
    // can be used.
    editor.picker()->setTabEntry(AppGroupPickerColumn::websitesEntry());
    processEvents();
    auto* field = find<TextInputView>(editor, Ids::websiteField);

    // Has no dot-separated domain and is refused. The text stays in the field so that it can be
    // corrected.
    type(editor, Ids::websiteField, QStringLiteral("localhost"));
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(shown(editor, Ids::websiteInvalid));
    EXPECT_FALSE(shown(editor, Ids::websiteHint));
    EXPECT_EQ(field->text(), QStringLiteral("localhost"));
    EXPECT_EQ(field->options().isValid, std::optional<bool>(false));
    EXPECT_TRUE(currentAppGroupEditor(h.viewManager).has_value()); // Return added; it did not save and leave

    clear(editor, Ids::websiteField);
    EXPECT_TRUE(shown(editor, Ids::websiteHint));
    EXPECT_FALSE(shown(editor, Ids::websiteInvalid));

    // The capital letter shows that the address is stored in lower case. An accepted site also
    // empties the field for the next one.
    type(editor, Ids::websiteField, QStringLiteral("Example.com"));
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(names(visibleRows(editor, Ids::websiteRow)), texts({ "news.example", "example.com" }));
    EXPECT_EQ(editor.findChildren<ChosenRowView*>(Ids::chosenWebsite).size(), 2);
    EXPECT_EQ(textOf(editor, Ids::websitesCount), QStringLiteral("2"));
    // The stored group still has only its first website: the added one lives in the model until
    // the group is saved.
    EXPECT_EQ(h.appGroups.customGroups().first().websites, QStringList { QStringLiteral("news.example") });

    // A click on a site in the picker removes it; so does the left card's remove button.
    click(visibleRows(editor, Ids::websiteRow).first());
    EXPECT_EQ(model->state().websites, QStringList { QStringLiteral("example.com") });
    // Only example.com is left at this point, so the first match is the right row.
    click(find<ChosenRowView>(editor, Ids::chosenWebsite)->removeButton());
    EXPECT_TRUE(model->state().websites.isEmpty());
    EXPECT_TRUE(shown(editor, Ids::websitesEmpty));
}

// Turning the switch off changes blocksWebsites and what the card shows, but never the list
// itself. Turning it on again must bring back the same sites.
TEST_F(EditorScreenTest, TheWebsitesSwitchHidesTheSitesButKeepsThem)
{
    auto& editor = open(social, AppGroupEditorPlacement::page);
    auto* toggle = find<QAbstractButton>(editor, Ids::websitesSwitch);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Block Websites"));
    click(toggle);
    EXPECT_FALSE(model->state().blocksWebsites);
    EXPECT_TRUE(shown(editor, Ids::websitesOff));
    EXPECT_FALSE(shown(editor, Ids::websitesCount));
    EXPECT_FALSE(shown(editor, Ids::chosenWebsite));
    click(toggle);
    EXPECT_TRUE(shown(editor, Ids::chosenWebsite));
    EXPECT_EQ(model->state().websites, social.websites);
}

// Each block opens its own editor, and the reference is scoped to the block because the next open
// destroys that view. The exceptions group has a fixed title and no name, mode or delete control;
// a preset shows its name read-only with a disabled mode selector; only the custom group can be
// deleted.
TEST_F(EditorScreenTest, EachKindOfGroupShowsItsOwnControls)
{
    {
        auto& editor = open(h.appGroups.exceptionsGroup(), AppGroupEditorPlacement::page);
        EXPECT_EQ(textOf(editor, Ids::title), QStringLiteral("Exceptions"));
        EXPECT_TRUE(shown(editor, Ids::explainer));
        EXPECT_FALSE(find(editor, Ids::nameField));
        EXPECT_FALSE(find(editor, Ids::modeSelector));
        EXPECT_FALSE(find(editor, Ids::websitesSwitch));
        EXPECT_FALSE(find(editor, Ids::deleteButton));
        EXPECT_TRUE(shown(editor, Ids::backLink));
        EXPECT_FALSE(find(editor, Ids::cancelButton));
    }
    {
        auto& editor = open(h.appGroups.presetGroups().first(), AppGroupEditorPlacement::sheet);
        EXPECT_EQ(textOf(editor, Ids::title), QStringLiteral("Edit app group"));
        EXPECT_EQ(textOf(editor, Ids::readOnlyName), PresetAppGroup::essentials().localizedName());
        EXPECT_FALSE(find(editor, Ids::nameField));
        EXPECT_FALSE(find(editor, Ids::modeSelector)->isEnabled());
        EXPECT_FALSE(find(editor, Ids::deleteButton));
    }
    {
        auto& editor = open(social, AppGroupEditorPlacement::page);
        EXPECT_EQ(textOf(editor, Ids::title), QStringLiteral("Edit app group"));
        EXPECT_TRUE(shown(editor, Ids::deleteButton));
        // Delete does not remove the group right away; it leads to the confirmation popup.
        click(find(editor, Ids::deleteButton));
        ASSERT_TRUE(h.viewManager.currentPopup().has_value());
        EXPECT_EQ(h.viewManager.currentPopup()->route(), AppGroupsPopups::Id::deleteAppGroup);
    }
}

TEST_F(EditorScreenTest, LeavingAndSavingByKeyboard)
{
    // Without an open target there would be nothing for Escape to leave, and the check after it
    // would prove nothing.
    showAppGroupEditor(h.viewManager, AppGroupEditorTarget::open(social));
    auto& page = open(social, AppGroupEditorPlacement::page);
    QTest::keyClick(&page, Qt::Key_Escape);
    EXPECT_FALSE(currentAppGroupEditor(h.viewManager).has_value());

    h.viewManager.present(AppGroupsPopups::editAppGroup(std::nullopt));
    auto& sheet = open(std::nullopt, AppGroupEditorPlacement::sheet);
    QTest::keyClick(&sheet, Qt::Key_Return); // Save is disabled: nothing happens
    EXPECT_TRUE(h.viewManager.currentPopup().has_value());
    type(sheet, Ids::nameField, QStringLiteral("Reading"));
    // With a name typed, switching to an allow list enables Save, so the same key that did nothing
    // before now saves and closes.
    model->setBlockType(AppGroupBlockingType::allow);
    QTest::keyClick(find<TextInputView>(sheet, Ids::nameField)->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(h.viewManager.currentPopup().has_value());
    EXPECT_EQ(h.appGroups.customGroups().last().name, QStringLiteral("Reading"));
}

TEST_F(EditorScreenTest, ThePickerShowsTheSpinnerOnlyWithNothingToList)
{
    // Built by hand because open shows the view, and showing it starts the scan that would end the
    // state under test.
    model = h.factory->makeEditAppGroupViewModel(std::nullopt, AppGroupEditorPlacement::sheet);
    view = std::make_unique<AppGroupEditorView>(*model);
    // Not shown yet: nothing scanned, nothing chosen.
    auto* spinner = find(*view, Ids::appSpinner);
    // The view is not on screen, so isVisible would be false for everything; isHidden reads the
    // widget's own flag and works before showing.
    EXPECT_FALSE(spinner->isHidden());
    // A chosen app that was not found by a scan still gives the picker a row to list, so the
    // spinner's container has to hide.
    model->toggleApp(QStringLiteral("picked"), QStringLiteral("Picked"));
    EXPECT_TRUE(spinner->parentWidget()->isHidden());

    // "Choose App…" hands the picked files to the model.
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/apps/editor.desktop"));
    h.installedApps.picked = { { file, app("editor", "Editor") } };
    // Takes the place of the file dialog. It returns the same file twice, and the model must add
    // the app once.
    view->setApplicationPicker([&](QWidget*) { return QList<QUrl> { file, file }; });
    view->show();
    processEvents();
    click(find(*view, Ids::chooseAppButton));
    EXPECT_EQ(model->state().apps, (QList<GroupApp> { app("picked", "Picked"), app("editor", "Editor") }));
    EXPECT_EQ(view->findChildren<ChosenRowView*>(Ids::chosenApp).size(), 2);

    // A chosen row's remove button takes the app out.
    auto* first = view->findChildren<ChosenRowView*>(Ids::chosenApp).first();
    // The first chosen row is "Picked", since the chosen apps keep the order they were added in.
    // Removing it leaves only "Editor".
    EXPECT_EQ(first->removeButton()->toolTip(), QStringLiteral("Remove"));
    click(first->removeButton());
    EXPECT_EQ(model->state().apps, QList<GroupApp> { app("editor", "Editor") });
}

// The tile is 36 by 36 and shows no more than four icons. The last check fits an image of 200 by
// 100 into a square of 24: the width becomes 24, the height 12, and the 12 left over are split
// evenly, which puts the top at 6.
TEST(AppGroupIconTileTest, LaysOutUpToFourIcons)
{
    EXPECT_TRUE(AppGroupIconTile::iconFrames(0).isEmpty());
    EXPECT_EQ(AppGroupIconTile::iconFrames(1), QList<QRectF> { QRectF(0, 0, 36, 36) });
    const auto two = AppGroupIconTile::iconFrames(2);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].top(), two[1].top());
    // The two icons share a row with a gap of 2 between them. For QRectF, right() is left plus
    // width, so the difference is the true gap.
    EXPECT_DOUBLE_EQ(two[1].left() - two[0].right(), 2);
    EXPECT_EQ(AppGroupIconTile::iconFrames(3).size(), 3);
    const auto five = AppGroupIconTile::iconFrames(5);
    ASSERT_EQ(five.size(), 4);
    // With four frames the third starts the second row, so the vertical gap is measured from the
    // first frame to index 2.
    EXPECT_DOUBLE_EQ(five[2].top() - five[0].bottom(), 2);
    for (const QRectF& frame : five)
        EXPECT_TRUE(QRectF(0, 0, 36, 36).contains(frame));

    // A wide image keeps its shape inside the square.
    EXPECT_EQ(AppIconView::fittedRect(QSizeF(200, 100), QRectF(0, 0, 24, 24)), QRectF(0, 6, 24, 12));
}

// Follows the page from the list to the editor and back, then to a new group. The editor lives
// inside the page, so page.editor() is null whenever the list is showing.
TEST(AppGroupsPageScreenTest, ListsGroupsOpensTheEditorAndReturns)
{
    AppGroup social = blockGroup(QStringLiteral("Social"));
    AppGroupsWorld h({ social });
    const auto model = h.factory->makeAppGroupsViewModel();
    AppGroupsPageView page(*model);
    page.resize(760, 500); // a window's page, not Qt's tiny default for a bare top-level widget
    page.show();
    processEvents();

    EXPECT_TRUE(shown(page, Ids::exceptionsRow));
    EXPECT_TRUE(shown(page, Ids::presetsCard));
    EXPECT_FALSE(shown(page, Ids::emptyRow));
    EXPECT_FALSE(shown(page, Ids::errorView));
    auto rows = page.findChildren<AppGroupRowView*>(Ids::groupRow);
    ASSERT_EQ(rows.size(), 3); // two presets, one own group
    // Picks the custom group by its id property, so the test does not depend on the order in which
    // findChildren returns the rows.
    auto* own = *std::find_if(
        rows.begin(), rows.end(), [&](auto* row) { return row->property("groupId").toUuid() == social.id; });
    EXPECT_FALSE(own->showsDivider());
    EXPECT_EQ(textOf(*own, Ids::rowSummary), QStringLiteral("Blocking 1 app and 1 website"));

    click(own);
    ASSERT_NE(page.editor(), nullptr);
    EXPECT_TRUE(page.editor()->isVisible());
    EXPECT_EQ(page.editor()->model().state().name, QStringLiteral("Social"));
    EXPECT_EQ(page.editor()->model().placement(), AppGroupEditorPlacement::page);
    // The editor comes in with the page's fade-and-rise, and so does the list going back.
    EXPECT_NE(SnapshotTransition::runningOn(page.editor()->parentWidget()), nullptr);

    // The transition back is looked up on the scroll area that is the page's direct child, which
    // holds the list, since the list is what comes in now.
    click(find(*page.editor(), Ids::backLink));
    EXPECT_NE(
        SnapshotTransition::runningOn(page.findChild<QScrollArea*>({}, Qt::FindDirectChildrenOnly)), nullptr);
    // The back link is part of the editor it closes, so the event loop runs before the editor is
    // expected to be gone.
    processEvents();
    EXPECT_EQ(page.editor(), nullptr);
    EXPECT_TRUE(shown(page, Ids::exceptionsRow));

    click(find(page, Ids::newGroupButton));
    ASSERT_NE(page.editor(), nullptr);
    EXPECT_TRUE(page.editor()->model().isNew());
}

// Walks through empty, failed and recovered on the same page. The failure must replace the list
// but keep the banner, so that a new group can still be started.
TEST(AppGroupsPageScreenTest, EmptyAndFailedStates)
{
    AppGroupsWorld h;
    const auto model = h.factory->makeAppGroupsViewModel();
    AppGroupsPageView page(*model);
    page.show();
    processEvents();
    EXPECT_TRUE(shown(page, Ids::emptyRow));

    h.groupStore.fetchFailure = std::make_exception_ptr(PersistenceError::recordNotFound(
        QStringLiteral("AppGroupEntityCD"), QStringLiteral("x"), QStringLiteral("id")));
    // The page has already loaded successfully, so the failure only shows when the groups are
    // fetched again.
    h.appGroups.load();
    EXPECT_TRUE(shown(page, Ids::errorView));
    EXPECT_FALSE(shown(page, Ids::exceptionsRow));
    EXPECT_TRUE(shown(page, Ids::newGroupButton)); // the banner stays

    // Has to be cleared before the click on retry, or that fetch would fail in the same way.
    h.groupStore.fetchFailure = nullptr;
    click(find(page, Ids::retryButton));
    EXPECT_FALSE(shown(page, Ids::errorView));
    EXPECT_TRUE(shown(page, Ids::exceptionsRow));
}

// Runs the confirmation twice, once accepted and once left with Escape. Both times the popup is
// presented to the view manager as well, because the model closes it there while the view is built
// separately.
TEST(DeleteAppGroupScreenTest, ConfirmDeletesAndCancelReturns)
{
    AppGroup social = blockGroup(QStringLiteral("Social"));
    AppGroupsWorld h({ social });
    h.viewManager.present(AppGroupsPopups::deleteAppGroup(social, AppGroupEditorPlacement::page));
    auto model = h.factory->makeDeleteAppGroupViewModel(social, AppGroupEditorPlacement::page);
    DeleteAppGroupConfirmView view(*model);
    view.show();
    EXPECT_EQ(view.findChild<ThemedLabel*>(QStringLiteral("popupTitle"))->fullText(),
        QStringLiteral("Delete Social?"));
    click(view.popup()->confirmButton());
    // The group is gone as soon as the click returns; the popup needs the event loop to run before
    // it closes.
    EXPECT_TRUE(h.appGroups.customGroups().isEmpty());
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(h.viewManager.currentPopup().has_value());

    AppGroup games = blockGroup(QStringLiteral("Games"));
    // Social has been deleted, so Games is now the only stored group, and the final count of one
    // proves that Escape closed the popup without deleting it.
    h.appGroups.save(games);
    h.viewManager.present(AppGroupsPopups::deleteAppGroup(games, AppGroupEditorPlacement::page));
    auto other = h.factory->makeDeleteAppGroupViewModel(games, AppGroupEditorPlacement::page);
    DeleteAppGroupConfirmView second(*other);
    second.show();
    QTest::keyClick(&second, Qt::Key_Escape);
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(h.viewManager.currentPopup().has_value());
    EXPECT_EQ(h.appGroups.customGroups().size(), 1);
}
