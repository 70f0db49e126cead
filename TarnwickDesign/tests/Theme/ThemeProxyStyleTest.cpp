#include "TarnwickDesign/ThemeProxyStyle.h"

#include "TarnwickDesign/TarnwickFonts.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarnwick;

// Qt's own controls take the kit's font and draw their check box from the theme of the window they are
// in: an unchecked box shows the control edge (which keeps 3:1 on the surfaces), a checked one the brand.
TEST(ThemeProxyStyle, StandardControlsTakeTheKitsFontAndTheThemesCheckBox)
{
    TarnwickFonts::registerFonts();
    const QString previousStyle = QApplication::style()->name();
    const QFont previousFont = QApplication::font();
    ThemeProxyStyle::install();
    EXPECT_EQ(QApplication::font().family(),
        ThemeEnvironment::current().typography.font(FontStyleToken::bodyDefault).family());

    for (ColourScheme scheme : { ColourScheme::light, ColourScheme::dark }) {
        QWidget window;
        ThemeEnvironment::forceColourScheme(&window, scheme);
        auto* box = new QCheckBox(QStringLiteral("Different at weekends"), &window);
        box->adjustSize();
        window.resize(box->size());
        const Theme& theme = ThemeEnvironment::themeFor(box);
        EXPECT_EQ(box->font().family(), QApplication::font().family());

        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        // The middle of the box's left edge: the edge line when unchecked, the fill when checked.
        const QPoint edge(indicator.left() + 1, indicator.center().y());
        for (bool checked : { false, true }) {
            box->setChecked(checked);
            const QImage picture = box->grab().toImage();
            const QColor expected = checked ? theme.colour(TARNWICK_COLOUR(ds.brand.indigo))
                                            : theme.colour(TARNWICK_COLOUR(ds.border.control));
            const QColor seen = picture.pixelColor(edge * picture.devicePixelRatio());
            EXPECT_LE(std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green())
                    + std::abs(seen.blue() - expected.blue()),
                24)
                << (scheme == ColourScheme::dark ? "dark" : "light") << (checked ? " checked" : " unchecked");
        }
    }
    QApplication::setStyle(previousStyle);
    QApplication::setFont(previousFont);
}

namespace {

// Installs the program's style for one test and puts Qt's back after.
struct ProgramStyle
{
    ProgramStyle()
    {
        TarnwickFonts::registerFonts();
        ThemeProxyStyle::install();
    }
    ~ProgramStyle()
    {
        QApplication::setStyle(previousStyle);
        QApplication::setFont(previousFont);
    }
    QString previousStyle = QApplication::style()->name();
    QFont previousFont = QApplication::font();
};

} // namespace

// A combo box is the kit's field, worked by keyboard: Space opens its list, the arrows move in it and
// Return chooses; a menu's rows are as tall as the kit's and its toggles switch from the keyboard.
TEST(ThemeProxyStyle, ComboBoxesAndMenusAreTheKitsAndWorkByKeyboard)
{
    ProgramStyle style;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QComboBox(&window);
    box->addItems({ QStringLiteral("30m"), QStringLiteral("1h"), QStringLiteral("1h 30m") });
    layout->addWidget(box);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_GE(box->sizeHint().height(), 32);
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.currentText = box->currentText();
    const QRect field
        = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    EXPECT_GE(field.width(), box->fontMetrics().horizontalAdvance(box->currentText()))
        << "the chosen length is never cut";

    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    QWidget* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    EXPECT_GE(box->view()->visualRect(box->model()->index(0, 0)).height(), 28)
        << "the list's rows are the menus'";
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_FALSE(list->window()->isVisible());

    QMenu menu;
    menu.addSection(QStringLiteral("ana@example.org"));
    QAction* work = menu.addAction(QStringLiteral("Work"));
    work->setCheckable(true);
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_GE(menu.actionGeometry(work).height(), 28);
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_TRUE(work->isChecked());
}

// The file dialog Qt draws itself opens with every column whole: the name takes what is left.
TEST(ThemeProxyStyle, TheFileDialogShowsItsColumnsWhole)
{
    ProgramStyle style;
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("org.example.AVeryLongApplicationName.desktop")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFileDialog dialog(nullptr, QString(), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(720, 480);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 1; }));
    QHeaderView* header = view->header();
    for (int column = 1; column < header->count(); ++column) {
        const QString text = view->model()->index(0, column, view->rootIndex()).data().toString();
        EXPECT_GT(header->sectionSize(column), view->fontMetrics().horizontalAdvance(text))
            << column << " " << text.toStdString();
    }
    EXPECT_LE(header->length(), view->viewport()->width()) << "nothing to scroll sideways";
}

// A menu bar too narrow for its menus shows its overflow button with the kit's caret in the theme's text
// colour, at the size and pixel ratio asked.
TEST(ThemeProxyStyle, TheMenuBarsOverflowButtonShowsTheKitsCaret)
{
    ProgramStyle style;
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_FALSE(icon.isNull());
    const QImage picture = icon.pixmap(QSize(16, 16), 2.0).toImage();
    EXPECT_EQ(picture.size(), QSize(32, 32));
    const QColor text = ThemeEnvironment::current().colour(TARNWICK_COLOUR(ds.text.primary));
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.alpha() == 255) {
                ++inked;
                EXPECT_EQ(pixel.rgb(), text.rgb()) << x << "," << y;
            }
        }
    EXPECT_GT(inked, 20) << "the caret is drawn";
    // Other standard icons stay Qt's.
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton).isNull());
}
