/*
 * Builds sample widgets that show the design kit's components in chosen states, and registers the
 * functions that build them as named gallery pictures. Registration stores a name, a size, a
 * builder and an optional language; no widget exists until a builder is called with its context. A
 * builder returns a root widget without a parent, so ownership passes to the caller, and the
 * widgets inside hang below that root. Some colours and fonts are read from the current theme
 * while building, so the theme has to be in place before a builder runs. Hover and focus are
 * marked with the dynamic properties galleryHover and galleryFocus instead of real input.
 */
#include "GalleryRegistry.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/AppGroupModeSelectorView.h"
#include "TarnwickDesign/Components/BluePageView.h"
#include "TarnwickDesign/Components/BrandHeroCardView.h"
#include "TarnwickDesign/Components/BrandHeroPillView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/CardView.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/FilterSelectionView.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/LoadingView.h"
#include "TarnwickDesign/Components/PageBannerView.h"
#include "TarnwickDesign/Components/PagerView.h"
#include "TarnwickDesign/Components/PobbiRig.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/SessionInProgressIconView.h"
#include "TarnwickDesign/Components/SessionTimerPillView.h"
#include "TarnwickDesign/Components/SessionTimerTextView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/Switch.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/TwoColumnLayout.h"
#include "TarnwickDesign/Components/WrapLayout.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/Typography.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// A plain string with no translation key, so it reads the same in the Spanish pictures. Its length
// is what tests wrapping, clipping and wide chips, so shortening it weakens several samples.
const QString kLong = QStringLiteral("A very long title that keeps going well past the usual width");

// Makes a small note beside the samples. The font comes from the theme that is current at the time
// of the call and is applied once; the parent owns the label.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // QLabel's default mode guesses whether a string is rich text. Plain text shows characters
    // such as < and & as they are.
    label->setTextFormat(Qt::PlainText);
    Typography::apply(label, ThemeEnvironment::current(), FontStyleToken::captionDefault);
    return label;
}

// Sample texts of the kit's pictures, with Spanish entries so the Spanish pictures show Spanish.
constexpr LocalizedText kKitDeleteTitle { "Design", "gallery.kit.deleteGroup.title",
    "Delete this app group?" };
constexpr LocalizedText kKitDeleteSubtitle { "Design", "gallery.kit.deleteGroup.subtitle",
    "Schedules and time limits that use it will stop working. This cannot be undone." };
// Shared by the plain popup, the second banner, the narrow pill and the second settings card, so a
// shorter text would take the wrapping case out of all four.
constexpr LocalizedText kKitLongTitle { "Design", "gallery.kit.long.title",
    "A title long enough to wrap onto a second and even a third line of the popup" };
constexpr LocalizedText kKitBannerTitle { "Design", "gallery.kit.banner.title",
    "Ready for a focused session?" };
// Also the wrapping line in samplePageContent, so a change here shows in the blue page as well as
// in the first banner.
constexpr LocalizedText kKitBannerSubtitle { "Design", "gallery.kit.banner.subtitle",
    "Pick an app group and a length, and the rest stays out of your way." };
constexpr LocalizedText kKitAdmin { "Design", "gallery.kit.admin", "Admin" };
constexpr LocalizedText kKitCardTitle { "Design", "gallery.kit.card.title", "Help and feedback" };
constexpr LocalizedText kKitRowTitle { "Design", "gallery.kit.row.title", "Open at login" };
constexpr LocalizedText kKitRowSubtitle { "Design", "gallery.kit.row.subtitle",
    "Start the app when you sign in, so schedules run on time." };
constexpr LocalizedText kKitRowPlain { "Design", "gallery.kit.row.plain", "Version" };
constexpr LocalizedText kKitCustomLoading { "Design", "gallery.kit.loading.exits",
    "Checking your emergency exits..." };
// Has accented letters and a hyphen, and is drawn on a single line in the brand card. The source
// must be read as UTF-8 for the accents to survive.
const QString kKitLongName = QStringLiteral("Maximiliana Fernández-Castellanos de la Peña");

// Registers `name` and, for components that show text, `name-es` drawn in Latin-American Spanish.
void addWithSpanish(GalleryRegistry& registry, const QString& name, QSize size,
    std::function<QWidget*(const GalleryContext&)> build)
{
    // Both entries hold the same builder, so it has to be callable more than once and make a new
    // widget tree on each call. This first entry names no language.
    registry.add({ name, size, build, std::nullopt });
    // The suffix keeps the two names apart: "selectors" gives "selectors" and "selectors-es".
    registry.add({ name + QStringLiteral("-es"), size, build, AppLanguage::esLatin });
}

// Lays out a table with one row per variant and one column per state. Row 0 and column 0 hold the
// captions, which is why buttons start at row 1 and column 1.
QWidget* buttonVariants(const GalleryContext&)
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(4);
    // The position in this list is the state's number in the tests below: 1 is hover, 2 pressed, 3
    // focused, 4 disabled and 5 destructive. Inserting or reordering a state means changing those
    // numbers too.
    const QStringList states { QStringLiteral("normal"), QStringLiteral("hover"), QStringLiteral("pressed"),
        QStringLiteral("focused"), QStringLiteral("disabled"), QStringLiteral("destructive") };
    for (int c = 0; c < states.size(); ++c)
        layout->addWidget(caption(states[c], grid), 0, c + 1, Qt::AlignHCenter);
    int row = 1;
    // Walks the kit's own list of variants, so a variant added to that list gets a row without a
    // change here.
    for (ThemeButtonVariant variant : allThemeButtonVariants()) {
        layout->addWidget(caption(QString::fromLatin1(toString(variant)), grid), row, 0);
        for (int c = 0; c < states.size(); ++c) {
            // Made afresh for each cell, so the destructive role set for column 5 does not carry
            // over to the next row's buttons. The role has to be set before the button is
            // constructed from these options.
            ButtonView::Options options { variant, ThemeButtonSize::m };
            if (c == 5)
                options.role = ThemeButtonRole::destructive;
            auto* button = new ButtonView(ButtonLabels::continue_, options, grid);
            // Joins variant and state, so the hover cell's name ends in "-hover" and a button can
            // be found by name in the finished tree.
            button->setObjectName(
                QStringLiteral("%1-%2").arg(QString::fromLatin1(toString(variant)), states[c]));
            // No pointer is over the button while a picture is built, so the state is given as a
            // property that drawing code can look up.
            if (c == 1)
                button->setProperty("galleryHover", true);
            if (c == 2)
                button->setDown(true);
            // In the other rows the focused column is built just like the normal one.
            if (c == 3 && variant == ThemeButtonVariant::primary)
                button->setProperty("galleryFocus", true); // one control can hold the focus
            if (c == 4)
                button->setEnabled(false);
            layout->addWidget(button, row, c + 1, Qt::AlignCenter);
        }
        ++row;
    }
    return grid;
}

// Shows the sizes of four variants, then single buttons that use the rarer options: a set number
// of 200, the gradient variants, the destructive role and an overlong label.
QWidget* buttonSizes(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    for (ThemeButtonVariant variant : { ThemeButtonVariant::primary, ThemeButtonVariant::secondary,
             ThemeButtonVariant::tertiary, ThemeButtonVariant::highlight }) {
        auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
        for (ThemeButtonSize size : ButtonSize::all())
            row->addWidget(new ButtonView(ButtonLabels::startSession, { variant, size }, row));
        column->addWidget(row);
    }
    // The options are filled by position: variant, size, role, a flag, an optional number, another
    // flag. To reach the 200.0 the role and the first flag must be written out, and a reordered
    // struct would change what these values mean.
    column->addWidget(new ButtonView(ButtonLabels::save,
        { ThemeButtonVariant::primary, ThemeButtonSize::l, ThemeButtonRole::regular, false, 200.0 }, column));
    column->addWidget(new ButtonView(ButtonLabels::getStarted,
        { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::xl, ThemeButtonRole::regular, true },
        column));
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
    row->addWidget(new ButtonView(ButtonLabels::delete_,
        { ThemeButtonVariant::secondary, ThemeButtonSize::m, ThemeButtonRole::destructive }, row));
    // The std::nullopt leaves the optional number unset; it is written out just to reach the last
    // flag, which is true here.
    row->addWidget(new ButtonView(ButtonLabels::skip,
        { ThemeButtonVariant::tertiary, ThemeButtonSize::m, ThemeButtonRole::regular, false, std::nullopt,
            true },
        row));
    // Pairs the smallest size used in this row with the longest label, to show how a button copes
    // with text far wider than its neighbours'.
    row->addWidget(
        new ButtonView(kLong, { ThemeButtonVariant::primaryGradientDark, ThemeButtonSize::s }, row));
    column->addWidget(row);
    return column;
}

QWidget* buttonLabels(const GalleryContext&)
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(6);
    int i = 0;
    // Takes the whole list of shared labels, so a label added there appears here by itself.
    for (const LocalizedText& label : ButtonLabels::all()) {
        // Fills four columns from left to right: the sixth label has i = 5 and lands in row 5 / 4
        // = 1, column 5 % 4 = 1.
        layout->addWidget(
            new ButtonView(label, { ThemeButtonVariant::secondary, ThemeButtonSize::s }, grid), i / 4, i % 4);
        ++i;
    }
    return grid;
}

QWidget* loading(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    // The radius is given as a slot of the theme instead of a number, so the corner follows the
    // theme's own value.
    column->addWidget(new LoadingSkeleton(&ThemeRadii::sm, 12.0, column));
    column->addWidget(new LoadingSkeleton(&ThemeRadii::md, 40.0, column));
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::lg, column);
    for (IconSizeToken size : { IconSizeToken(&ThemeIconSizes::sm), IconSizeToken(&ThemeIconSizes::md),
             IconSizeToken(&ThemeIconSizes::xxl) })
        row->addWidget(new LoadingSpinner(size, row));
    // The stretch takes up the spare width, so the spinners stay together at the left instead of
    // spreading over the row.
    row->addStretch();
    column->addWidget(row);
    return column;
}

QWidget* layoutPrimitives(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    column->addWidget(caption(QStringLiteral("Column, spacing md"), column));
    column->addWidget(new DividerView(DividerVariant::regular, column));
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
    // A small and an extra large button share the row, because centring can be seen only when the
    // heights differ.
    row->addWidget(
        new ButtonView(ButtonLabels::back, { ThemeButtonVariant::secondary, ThemeButtonSize::s }, row));
    row->addWidget(
        new ButtonView(ButtonLabels::next, { ThemeButtonVariant::primary, ThemeButtonSize::xl }, row));
    row->addWidget(caption(QStringLiteral("centred row"), row));
    row->addStretch();
    column->addWidget(row);
    column->addWidget(new DividerView(DividerVariant::secondary, column));
    column->addWidget(caption(QStringLiteral("Divider light (on brand):"), column));
    column->addWidget(new DividerView(DividerVariant::light, column));
    return column;
}

// The first field tells the entries apart and has to differ within one selector. Of the four, the
// week entry alone carries an icon, so one selector shows titles with and without one.
const SelectorEntry kToday { 0, std::nullopt, { "Design", "gallery.today", "Today" } };
const SelectorEntry kWeek { 1, ImageResources::Icons::calendar, { "Design", "gallery.week", "Week" } };
const SelectorEntry kMonth { 2, std::nullopt, { "Design", "gallery.month", "Month" } };
const SelectorEntry kLongEntry { 3, std::nullopt,
    { "Design", "gallery.long", "A rather long option title" } };

// Covers a plain choice of three, two options of unequal length, a disabled selector, one with
// nothing chosen, and both modes of the app group selector.
QWidget* selectors(const GalleryContext&)
{
    // On a card, as screens place selectors (the track is drawn for a card's surface).
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    column->addWidget(new SelectorView({ kToday, kWeek, kMonth }, kWeek, column));
    // A short title beside a long one shows how the two options share the width.
    column->addWidget(SelectorView::twoEntries(kToday, kLongEntry, kToday, column));
    auto* disabled = new SelectorView({ kToday, kWeek, kMonth }, kMonth, column);
    // An entry is chosen first, so the picture shows how a selected option looks when the whole
    // selector is disabled.
    disabled->setEnabled(false);
    column->addWidget(disabled);
    // With std::nullopt in place of an entry, no option starts out chosen.
    column->addWidget(new SelectorView({ kToday, kWeek }, std::nullopt, column));
    column->addWidget(new AppGroupModeSelectorView(AppGroupBlockingType::block, column));
    column->addWidget(new AppGroupModeSelectorView(AppGroupBlockingType::allow, column));
    // The column was made without a parent and is handed to the card, which becomes the root of
    // the picture.
    return new CardView(column, {}, &ThemePadding::md);
}

QWidget* textInputs(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    const LocalizedText email { "Design", "gallery.email", "Email address" };
    const LocalizedText password { "Design", "gallery.password", "Password" };
    column->addWidget(new TextInputView(
        { email, email, false, TextContentType::emailAddress, TextInputStyle::white }, column));
    auto* filled = new TextInputView(
        { password, std::nullopt, false, TextContentType::password, TextInputStyle::blue }, column);
    // Sample text for the field that keeps its password hidden. The next field holds the same
    // words, so the two pictures differ by the toggle and the style.
    filled->setText(QStringLiteral("correct horse"));
    column->addWidget(filled);
    auto* shown = new TextInputView(
        { password, std::nullopt, false, TextContentType::newPassword, TextInputStyle::raised }, column);
    shown->setText(QStringLiteral("correct horse"));
    // Clicks the field's own toggle, so the field goes through the same steps as when a user
    // reveals the password.
    shown->secureToggle()->click();
    column->addWidget(shown);
    // The sixth value is written out to reach the seventh, the true that puts the field in its
    // invalid look. The fields above stop at five values and so keep the defaults for both.
    auto* invalid = new TextInputView(
        { email, std::nullopt, false, TextContentType::emailAddress, TextInputStyle::white, false, true },
        column);
    invalid->setText(QStringLiteral("not-an-address"));
    column->addWidget(invalid);
    // A title long enough to wrap, from the module's own table so the Spanish picture shows Spanish.
    auto* longTitle
        = new TextInputView({ LocalizedText { "Design", "appGroupMode.block", "Block" },
                                LocalizedText { "Design", "appGroupMode.allow.description",
                                    "All apps and websites will be blocked. Choose what stays open" },
                                true, std::nullopt, TextInputStyle::white },
            column);
    column->addWidget(longTitle);
    return column;
}

// A minimal filter item with separate key and title. The key identifies the choice and the title
// is the text on the chip, so the title can change without touching a selection.
struct Category final : Filterable
{
    // In the initialiser list the name outside the brackets is the member and the one inside is
    // the parameter, so the move empties the parameter and not the member.
    Category(QString key, QString name)
        : key(std::move(key))
        , name(std::move(name))
    { }
    QString key, name;
    QString filterKey() const override { return key; }
    QString title() const override { return name; }
};

QWidget* filterChips(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    // The categories are temporaries that are gone once the list is built, so an item has to carry
    // its key and title itself and not point back to them.
    std::vector<FilterSelectionView::Item> items {
        FilterSelectionView::Item::from(Category(QStringLiteral("focus"), QStringLiteral("Focus"))),
        FilterSelectionView::Item::from(Category(QStringLiteral("sleep"), QStringLiteral("Sleep"))),
        FilterSelectionView::Item::from(Category(QStringLiteral("long"), kLong)),
    };
    column->addWidget(new FilterSelectionView(items, std::nullopt, column));
    // Selects by key: "sleep" matches the second item's filterKey, while its title is "Sleep".
    column->addWidget(new FilterSelectionView(items, QStringLiteral("sleep"), column));
    // The empty case: no items and no selection.
    column->addWidget(new FilterSelectionView({}, std::nullopt, column));
    return column;
}

// Shows timers at fixed distances from the present. All starts are worked out from one reading of
// the clock, so the samples agree with each other.
QWidget* sessionTimers(const GalleryContext& context)
{
    // Taken from the context's clock, the same one the tick source gets. With the system time
    // instead, a controlled clock would give wrong elapsed times.
    const QDateTime now = context.clock.now();
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    // The timers keep working with this source after the function returns, so it is made on the
    // heap and belongs to the column that also holds them.
    auto* ticks = new TickSource(context.clock, context.timers, column);
    // Captures by reference, which holds because the lambda is called only within this function.
    const auto addText = [&](QDateTime start, std::optional<int> goal, SessionTimerCountDirection direction,
                             std::optional<QFont> goalFont) {
        auto* text = new SessionTimerTextView(*ticks, start, goal, direction, goalFont, column);
        Typography::apply(text, ThemeEnvironment::current(), FontStyleToken::displayTimer);
        column->addWidget(text);
    };
    // Started 125 seconds ago, so 2 minutes 5 seconds have passed. This is the one text with its
    // own font for the goal.
    addText(now.addSecs(-125), 25, SessionTimerCountDirection::up,
        ThemeEnvironment::current().typography.customFont(14, QFont::DemiBold));
    // Ten minutes in, counting down from a goal of 90.
    addText(now.addSecs(-600), 90, SessionTimerCountDirection::down, std::nullopt);
    // 93780 seconds are 26 hours and 3 minutes, so this shows a time longer than a day, with no
    // goal.
    addText(now.addSecs(-93780), std::nullopt, SessionTimerCountDirection::up, std::nullopt);
    // 1500 seconds are exactly 25 minutes, the same figure as the goal: the moment it is reached.
    addText(now.addSecs(-1500), 25, SessionTimerCountDirection::up, std::nullopt);
    column->addWidget(new SessionTimerPillView(
        *ticks, now.addSecs(-1200), 50, SessionTimerCountDirection::down, false, column));
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so all three parts of the time are
    // different from zero.
    column->addWidget(SessionTimerPillView::openEnded(*ticks, now.addSecs(-3725), true, column));
    // 7200 seconds are 120 minutes beside a goal of 60, a session that ran well past its goal.
    column->addWidget(new SessionTimerPillView(
        *ticks, now.addSecs(-7200), 60, SessionTimerCountDirection::up, false, column));
    column->addWidget(new SessionInProgressIconView(20, column));
    return column;
}

// The stand-in while a picture loads (or after it failed), and a wider picture filling its frame.
QWidget* externalImages(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::md);
    auto* waiting = new ExternalImage(row);
    waiting->setFixedSize(200, 100);
    row->addWidget(waiting);
    const Theme& theme = ThemeEnvironment::current();
    // The picture is 3:1 and the frame 200 by 100 is 2:1. Filling the frame without distortion
    // means scaling to 300 by 100 and losing 50 at either side; the centred circle would turn into
    // an ellipse if the picture were stretched instead.
    QImage picture(360, 120, QImage::Format_ARGB32_Premultiplied);
    // A new QImage of a given size holds undefined pixels, so the whole area is filled before the
    // circle is drawn.
    picture.fill(theme.colour(TARNWICK_COLOUR(ds.text.link)));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.bg.canvas)));
    painter.drawEllipse(QPointF(180, 60), 50, 50);
    // The painter would otherwise stay active until the function returns, but the image is handed
    // on below and has to be finished by then.
    painter.end();
    auto* shown = new ExternalImage(row);
    shown->setFixedSize(200, 100);
    shown->setCornerRadius(8);
    // Hands the picture over directly, so the result does not depend on a download or its timing.
    shown->showImage(picture);
    row->addWidget(shown);
    return row;
}

// Each size of the switch off and on, with the keyboard focus, and disabled.
QWidget* switches(const GalleryContext&)
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(6);
    // As in the button table, the position is the state's number: 0 off, 1 on, 2 focused, 3
    // disabled, 4 disabled on. The conditions below depend on this order.
    const QStringList states { QStringLiteral("off"), QStringLiteral("on"), QStringLiteral("focused"),
        QStringLiteral("disabled"), QStringLiteral("disabled on") };
    for (int c = 0; c < states.size(); ++c)
        layout->addWidget(caption(states[c], grid), 0, c + 1, Qt::AlignHCenter);
    int row = 1;
    for (const auto& [size, name] : { std::pair { Switch::Size::small, QStringLiteral("small") },
             std::pair { Switch::Size::regular, QStringLiteral("regular") } }) {
        layout->addWidget(caption(name, grid), row, 0);
        for (int c = 0; c < states.size(); ++c) {
            auto* toggle = new Switch(states[c], size, grid);
            // Columns 1 and 4 are switched on, and columns 0 to 2 stay enabled, so column 4 is
            // both on and disabled.
            toggle->setChecked(c == 1 || c == 4);
            toggle->setEnabled(c < 3);
            // The small switch in the focused column therefore looks like the one in the off
            // column.
            if (c == 2 && size == Switch::Size::regular)
                toggle->setProperty("galleryFocus", true); // one control can hold the focus
            layout->addWidget(toggle, row, c + 1, Qt::AlignCenter);
        }
        ++row;
    }
    return grid;
}

// Qt's own controls as the theme draws them: a combo box (or a check box) focused, check boxes, a menu with a
// section, toggles and a separator, and the list a combo box opens, each laid in the page.
QWidget* standardControls(bool focusCheckBox)
{
    // The argument decides which control carries the focus mark, so two pictures come from the
    // same layout and differ in that alone.
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    auto* boxes = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, column);
    const QStringList lengths { QStringLiteral("30m"), QStringLiteral("1h"), QStringLiteral("1h 30m") };
    for (int i = 0; i < 2; ++i) {
        auto* box = new QComboBox(boxes);
        box->addItems(lengths);
        // The first box shows item 1, "1h", and the second item 2, "1h 30m".
        box->setCurrentIndex(i + 1);
        if (i == 1 && !focusCheckBox)
            box->setProperty("galleryFocus", true);
        boxes->addWidget(box);
    }
    for (bool checked : { false, true }) {
        auto* check = new QCheckBox(QStringLiteral("Different at Weekends"), boxes);
        check->setChecked(checked);
        // The unchecked box takes the mark. The combo box test above uses the opposite condition,
        // so a picture never marks both.
        if (!checked && focusCheckBox)
            check->setProperty("galleryFocus", true);
        boxes->addWidget(check);
    }
    boxes->addStretch();
    column->addWidget(boxes);

    auto* popups = new RowView(Qt::AlignTop, &ThemeSpacing::lg, column);
    // A QMenu is a popup window of its own even when it has a parent, which is why its window
    // flags are reset before it joins the row.
    auto* menu = new QMenu(popups);
    menu->setWindowFlags(Qt::Widget); // drawn in the page, as it shows when open
    menu->addSection(QStringLiteral("ana@example.org"));
    for (const char* name : { "Work", "Birthdays" }) {
        QAction* toggle = menu->addAction(QString::fromLatin1(name));
        toggle->setCheckable(true);
        // Checks "Work" and leaves "Birthdays" unchecked by looking at the first letter, so a
        // further name starting with W would be checked too.
        toggle->setChecked(name[0] == 'W');
    }
    menu->addSection(QStringLiteral("Other"));
    menu->addAction(QStringLiteral("Personal"))->setCheckable(true);
    menu->addSeparator();
    QAction* events = menu->addAction(QStringLiteral("Show Calendar Events"));
    events->setCheckable(true);
    events->setChecked(true);
    // Highlights the last entry as if the pointer were on it, and that entry is also checked, so
    // both looks appear together.
    menu->setActiveAction(events);
    // Comes after the last action is added, because the size hint grows with the entries and a
    // size fixed earlier would cut the menu off.
    menu->setFixedSize(menu->sizeHint());
    popups->addWidget(menu);

    // Stands in for the list of an opened combo box, with the same lengths and the second one,
    // "1h", as the current row.
    auto* list = new QListWidget(popups);
    list->addItems(lengths);
    list->setCurrentRow(1);
    list->setFixedSize(140, 100);
    popups->addWidget(list);
    popups->addStretch();
    column->addWidget(popups);
    return column;
}

// The file dialog Qt draws itself, where the desktop offers none, at the smallest window's size, over a
// folder of sample files with long names.
QWidget* fileDialog(const GalleryContext&)
{
    // QTemporaryDir deletes its folder when it is destroyed. Being static, it lasts until the
    // program ends, so the dialog still finds the files after this function returns; a second call
    // uses the same folder again.
    static QTemporaryDir folder;
    for (const char* name : { "org.example.Notes.desktop",
             "org.example.VeryLongApplicationNameForTesting.desktop", "mail.desktop" }) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        // Opening for writing empties an existing file, so a repeated call writes the same content
        // instead of adding to it. If a file can't be opened it is skipped, and the dialog comes
        // up without it.
        if (file.open(QIODevice::WriteOnly))
            file.write("[Desktop Entry]\nType=Application\n");
    }
    auto* dialog
        = new QFileDialog(nullptr, QString(), folder.path(), QStringLiteral("Applications (*.desktop)"));
    // A native dialog is drawn by the desktop and would not appear in a picture of this widget, so
    // Qt's own version is forced before anything is shown.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // A dialog is a window by default. As a plain widget it can be placed in a page like the other
    // samples.
    dialog->setWindowFlags(Qt::Widget);
    return dialog;
}

// One widget holds the focus in a picture: the ring beside a switched-on track gets its own.
QWidget* switchFocusedOn(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::md);
    auto* toggle = new Switch(QStringLiteral("on"), Switch::Size::regular, row);
    toggle->setChecked(true);
    toggle->setProperty("galleryFocus", true);
    row->addWidget(caption(QStringLiteral("focused, on"), row));
    row->addWidget(toggle);
    row->addStretch();
    return row;
}

// The capsule in the looks the screens give it, with short and long text and with a leading icon.
QWidget* capsules(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    // This look sets its own two paddings after the colours. The two looks below leave them out
    // and keep the defaults, so the capsules differ in tightness as well as in colour.
    const Capsule::Look plain { FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.brand),
        TARNWICK_COLOUR(ds.surface.raised), TARNWICK_COLOUR(ds.border.default_), &ThemePadding::sm,
        &ThemePadding::xxs };
    const Capsule::Look error { FontStyleToken::captionBold, TARNWICK_COLOUR(ds.status.errorText),
        TARNWICK_COLOUR(ds.status.errorBackground), TARNWICK_COLOUR(ds.status.errorBorder) };
    const Capsule::Look roomy { FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.primary),
        TARNWICK_COLOUR(ds.surface.raised), TARNWICK_COLOUR(ds.border.default_) };
    column->addWidget(new Capsule(QStringLiteral("9:00 AM - 5:00 PM"), plain, column));
    column->addWidget(new Capsule(QStringLiteral("No emergency exits left"), error, column));
    column->addWidget(new Capsule(QStringLiteral("news.example.com"), roomy, column));
    column->addWidget(new Capsule(kLong, roomy, column));
    auto* withIcon = new Capsule(QStringLiteral("Company offsite  All day"), plain, column);
    withIcon->setLeadingIcon(
        Capsule::Icon { ImageResources::Icons::calendarLine, 12, TARNWICK_COLOUR(ds.text.secondary) });
    column->addWidget(withIcon);
    return column;
}

// The card container with its default look, with a gradient header look and with no shadow; the
// captions below line up with the cards' edges, not their shadows'.
QWidget* cards(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    // The labels are made without a parent and given to a card as its content. They wrap, so the
    // long text grows downwards instead of widening the card.
    const auto body = [](const QString& text) {
        return new ThemedLabel(
            text, FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap);
    };
    column->addWidget(new CardView(body(kLong), {}, &ThemePadding::md, column));
    // Naming a single field overrides just that one; the shadow, the border and the rest keep the
    // defaults that the empty braces give the first card.
    column->addWidget(new CardView(body(QStringLiteral("Padded more, rounded less")),
        { .radius = &ThemeRadii::md }, &ThemePadding::xl, column));
    // Here std::nullopt switches a part off, which is different from leaving the field out, since
    // that would keep the default shadow and border.
    column->addWidget(new CardView(body(QStringLiteral("No shadow, no border")),
        { .shadow = std::nullopt, .border = std::nullopt }, &ThemePadding::md, column));
    return column;
}

// A pager of four text pages on cards, at rest on the second; a page not yet in view is not made.
QWidget* pager(const GalleryContext&)
{
    auto* pager = new PagerView;
    // The same 120 is the height in this picture's registration, so the two need to change
    // together.
    pager->setFixedHeight(120);
    // The arguments are the page count, the function that makes a page and the starting index.
    // Indexes count from zero, so starting at 1 shows "Page 2 of 4". The function captures
    // nothing, so it can still be called after this one has returned.
    pager->setPages(
        4,
        [](int index) {
            auto* text = new ThemedLabel(QStringLiteral("Page %1 of 4").arg(index + 1),
                FontStyleToken::titleSheet, TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single);
            text->setAlignment(Qt::AlignCenter);
            return new CardView(text, { .shadow = std::nullopt }, &ThemePadding::md);
        },
        1);
    return pager;
}

// Puts two extremes side by side: a popup with an image, a subtitle and a destructive button, and
// one with just a long title and a disabled confirm button.
QWidget* confirmPopups(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    ConfirmPopupView::Content destructive;
    destructive.image = ImageResources::Icons::trash;
    destructive.title = kKitDeleteTitle;
    destructive.subtitle = kKitDeleteSubtitle;
    destructive.cancelText = ButtonLabels::cancel;
    destructive.confirmText = ButtonLabels::delete_;
    destructive.confirmRole = ThemeButtonRole::destructive;
    row->addWidget(new PopupSheet(new ConfirmPopupView(destructive)));

    // The image, the subtitle and the confirm role are not set, so this popup shows the content's
    // defaults for them.
    ConfirmPopupView::Content plain;
    plain.title = kKitLongTitle;
    plain.cancelText = ButtonLabels::cancel;
    plain.confirmText = ButtonLabels::save;
    plain.isConfirmDisabled = true;
    row->addWidget(new PopupSheet(new ConfirmPopupView(plain)));
    return row;
}

QWidget* loadingViews(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::lg);
    // Equal stretch factors split the width evenly between the default loading view and the one
    // with its own text, whatever the length of the texts.
    row->addWidget(new LoadingView(), 1);
    row->addWidget(new LoadingView(kKitCustomLoading), 1);
    return row;
}

// What a page or a sheet might hold: a button over a wrapping line.
QWidget* samplePageContent()
{
    // Made without a parent, so the page that receives it has to take it over.
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    column->addWidget(
        new ButtonView(ButtonLabels::startSession, { ThemeButtonVariant::primary, ThemeButtonSize::m }));
    column->addWidget(new ThemedLabel(kKitBannerSubtitle, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap));
    return column;
}

QWidget* bluePage(const GalleryContext&)
{
    return new BluePageView(samplePageContent());
}

// A coloured block of a fixed size, standing in for a page's cards.
class Block final : public QWidget
{
public:
    Block(QSize size, const QString& name)
        : m_size(size)
    {
        // The name lets a block be found and told apart in the widget tree; it is not drawn.
        setObjectName(name);
    }
    // A plain QWidget has no valid size hint, so without this a layout would have nothing to work
    // with. It is a preference, and a layout may still give the block another size.
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Insets the card by one pixel on all sides, so a block of 200 by 80 draws a card of 198
        // by 78 and its edge is not cut off. The theme is looked up while painting, so a repaint
        // picks up a changed theme.
        ThemePainting::paintCard(
            painter, QRectF(rect()).adjusted(1, 1, -1, -1), ThemeEnvironment::themeFor(this), {});
    }

private:
    QSize m_size;
};

QWidget* twoColumns(const GalleryContext&)
{
    auto* holder = new QWidget;
    // The 480 is the width the two registrations of this builder are set around, one at 480 and
    // one at 479.
    auto* layout = new TwoColumnLayout({ 480, 16, 12 }, holder);
    // The three heights, 80, 40 and 120, differ so that the placement of the blocks in the columns
    // can be read from the picture.
    layout->addWidget(new Block({ 200, 80 }, QStringLiteral("first")));
    layout->addWidget(new Block({ 200, 40 }, QStringLiteral("middle")));
    layout->addWidget(new Block({ 200, 120 }, QStringLiteral("third")));
    return holder;
}

QWidget* wrapLayout(const GalleryContext&)
{
    auto* wrap = new QWidget;
    auto* layout = new WrapLayout(8, wrap);
    // Widths repeat after four blocks and heights after three, so all nine sizes differ: block 5
    // is 60 + 23 * 1 = 83 wide and 28 + 8 * 2 = 44 high. The widths add up to 816, more than the
    // registered 480, so the blocks need more than one line.
    for (int i = 0; i < 9; ++i)
        layout->addWidget(new Block({ 60 + 23 * (i % 4), 28 + 8 * (i % 3) }, QStringLiteral("chip")));
    return wrap;
}

QWidget* banners(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    column->addWidget(new PageBannerView(ImageResources::Icons::pobbi, kKitBannerTitle, kKitBannerSubtitle,
        { new ButtonView(
            ButtonLabels::startSession, { ThemeButtonVariant::primaryGradient, ThemeButtonSize::m }) }));
    // The harder case: a title that wraps, a longer subtitle borrowed from the delete popup, and
    // two buttons instead of one.
    column->addWidget(new PageBannerView(ImageResources::Icons::social, kKitLongTitle, kKitDeleteSubtitle,
        { new ButtonView(
              ButtonLabels::addFriend, { ThemeButtonVariant::primaryGradient, ThemeButtonSize::m }),
            new ButtonView(
                ButtonLabels::joinLocker, { ThemeButtonVariant::secondary, ThemeButtonSize::m }) }));
    return column;
}

// The mascot rig in one pose, drawn the way the session ring draws it.
class GalleryRigPose final : public QWidget
{
public:
    explicit GalleryRigPose(PobbiRig rig, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_rig(rig)
    {
        // Leaves a margin around the rig for poses that reach beyond its square. A size of 80
        // gives a widget of 104 by 104, which is 12 more on either side.
        setFixedSize(qRound(rig.size * 1.3), qRound(rig.size * 1.3));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Finds the rig's top left corner from the widget's centre: 52 - 40 = 12 for a size of 80.
        // QRectF is used because the centre of an integer QRect is rounded, here to 51.
        m_rig.paint(painter, QRectF(rect()).center() - QPointF(m_rig.size / 2, m_rig.size / 2));
    }

private:
    PobbiRig m_rig;
};

// The mascot's pictures, then the rig still, lifted open, squashed and tilted.
QWidget* mascot(const GalleryContext&)
{
    // Both rows align at the bottom, so figures of different heights stand on the same line.
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    auto* pictures = new RowView(Qt::AlignBottom, &ThemeSpacing::lg, column);
    for (const ImageResource& picture : { ImageResources::Icons::pobbi, ImageResources::Icons::pobbiPhone,
             ImageResources::Icons::pobbiHello })
        pictures->addWidget(new ThemeIconView(picture, IconSizeToken::constant(120), std::nullopt, pictures));
    column->addWidget(pictures);
    auto* poses = new RowView(Qt::AlignBottom, &ThemeSpacing::md, column);
    // The first pose is the rig at rest, and the other three change a single value of it: 0.6 in
    // the second lifts it open, 0.85 in the third squashes it and 10 in the fourth tilts it.
    for (const PobbiRig& pose : { PobbiRig { 80, 0, 1, 0 }, PobbiRig { 80, 0.6, 1, 0 },
             PobbiRig { 80, 0, 0.85, 0 }, PobbiRig { 80, 0, 1, 10 } })
        poses->addWidget(new GalleryRigPose(pose, poses));
    column->addWidget(poses);
    return column;
}

QWidget* brandHero(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    auto* content = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    content->addWidget(new ThemedLabel(kKitLongName, FontStyleToken::titleScreen,
        TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::single));
    content->addWidget(new BrandHeroPillView(kKitAdmin));
    column->addWidget(new BrandHeroCardView(content));
    // The fixed width of 140 is far less than the long title needs, so the pill has to show how it
    // handles text that does not fit.
    auto* narrow = new QWidget;
    narrow->setFixedWidth(140);
    auto* narrowLayout = new QVBoxLayout(narrow);
    // A layout adds margins by default, which would leave the pill less than the full 140.
    narrowLayout->setContentsMargins(0, 0, 0, 0);
    narrowLayout->addWidget(new BrandHeroPillView(kKitLongTitle));
    column->addWidget(narrow);
    return column;
}

QWidget* settingsCards(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    // No spacing between the rows, so they sit directly against each other inside the card.
    auto* rows = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    // The flag is true for this row, which has another below it, and false for the rows that come
    // last in their card.
    rows->addWidget(new SettingsRowView(kKitRowTitle, kKitRowSubtitle, true,
        new ButtonView(ButtonLabels::enable, { ThemeButtonVariant::secondary, ThemeButtonSize::s })));
    rows->addWidget(new SettingsRowView(kKitRowPlain, std::nullopt, false,
        new ThemedLabel(QStringLiteral("0.1.0"), FontStyleToken::bodyDefault,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single)));
    column->addWidget(new SettingsCardView(kKitCardTitle, ImageResources::Icons::questionMark, rows));
    // The smallest row: a title with no subtitle and no control at its end. Its card has a long
    // title and no icon.
    auto* plain = new SettingsRowView(kKitRowPlain, std::nullopt, false);
    column->addWidget(new SettingsCardView(kKitLongTitle, std::nullopt, plain));
    return column;
}

} // namespace

// Adds the builders under their picture names without running them. Components drawn in both
// languages go through addWithSpanish and take two entries; the others are added directly with no
// language. Sizes come in three forms: left empty, a width with zero height, or both values given.
void registerDesignGallery(GalleryRegistry& registry)
{
    addWithSpanish(registry, QStringLiteral("button-variants"), {}, buttonVariants);
    addWithSpanish(registry, QStringLiteral("button-sizes"), {}, buttonSizes);
    addWithSpanish(registry, QStringLiteral("button-labels"), {}, buttonLabels);
    registry.add({ QStringLiteral("loading"), { 360, 0 }, loading, std::nullopt });
    registry.add({ QStringLiteral("layout"), { 480, 0 }, layoutPrimitives, std::nullopt });
    addWithSpanish(registry, QStringLiteral("selectors"), { 480, 0 }, selectors);
    addWithSpanish(registry, QStringLiteral("text-input"), { 420, 0 }, textInputs);
    addWithSpanish(registry, QStringLiteral("filter-chips"), { 420, 0 }, filterChips);
    addWithSpanish(registry, QStringLiteral("session-timer"), { 360, 0 }, sessionTimers);
    registry.add({ QStringLiteral("external-image"), {}, externalImages, std::nullopt });
    registry.add({ QStringLiteral("switches"), {}, switches, std::nullopt });
    registry.add({ QStringLiteral("switch-focused-on"), {}, switchFocusedOn, std::nullopt });
    // standardControls takes a flag instead of a context, so a small lambda adapts it to the
    // builder's signature and fixes the flag.
    registry.add({ QStringLiteral("standard-controls"), { 640, 0 },
        [](const GalleryContext&) { return standardControls(false); }, std::nullopt });
    registry.add({ QStringLiteral("standard-controls-check-focused"), { 640, 0 },
        [](const GalleryContext&) { return standardControls(true); }, std::nullopt });
    registry.add({ QStringLiteral("file-dialog"), { 720, 480 }, fileDialog, std::nullopt });
    registry.add({ QStringLiteral("capsules"), { 360, 0 }, capsules, std::nullopt });
    registry.add({ QStringLiteral("card-view"), { 420, 0 }, cards, std::nullopt });
    // The height matches the one the pager sets on itself.
    registry.add({ QStringLiteral("pager"), { 420, 120 }, pager, std::nullopt });
    addWithSpanish(registry, QStringLiteral("confirm-popup"), {}, confirmPopups);
    addWithSpanish(registry, QStringLiteral("loading-view"), { 640, 0 }, loadingViews);
    registry.add({ QStringLiteral("blue-page"), { 480, 260 }, bluePage, std::nullopt });
    registry.add({ QStringLiteral("two-column-layout"), { 480, 0 }, twoColumns, std::nullopt });
    // One pixel below the 480 given to TwoColumnLayout, so this pair shows the layout on both
    // sides of that width. If the number changes there, both sizes here have to follow.
    registry.add({ QStringLiteral("two-column-layout-narrow"), { 479, 0 }, twoColumns, std::nullopt });
    registry.add({ QStringLiteral("wrap-layout"), { 480, 0 }, wrapLayout, std::nullopt });
    addWithSpanish(registry, QStringLiteral("page-banner"), { 640, 0 }, banners);
    registry.add({ QStringLiteral("brand-hero"), { 420, 0 }, brandHero, std::nullopt });
    registry.add({ QStringLiteral("mascot"), { 480, 0 }, mascot, std::nullopt });
    addWithSpanish(registry, QStringLiteral("settings-card"), { 460, 0 }, settingsCards);
}

} // namespace tarnwick
