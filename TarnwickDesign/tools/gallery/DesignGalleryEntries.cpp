#include "GalleryRegistry.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/AppGroupModeSelectorView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/FilterSelectionView.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/SessionInProgressIconView.h"
#include "TarnwickDesign/Components/SessionTimerPillView.h"
#include "TarnwickDesign/Components/SessionTimerTextView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/Typography.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

const QString kLong = QStringLiteral("A very long title that keeps going well past the usual width");

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    Typography::apply(label, ThemeEnvironment::current(), FontStyleToken::captionDefault);
    return label;
}

// Registers `name` and, for components that show text, `name-es` drawn in Latin-American Spanish.
void addWithSpanish(GalleryRegistry& registry, const QString& name, QSize size,
    std::function<QWidget*(const GalleryContext&)> build)
{
    registry.add({ name, size, build, std::nullopt });
    registry.add({ name + QStringLiteral("-es"), size, build, AppLanguage::esLatin });
}

QWidget* buttonVariants(const GalleryContext&)
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(4);
    const QStringList states { QStringLiteral("normal"), QStringLiteral("hover"), QStringLiteral("pressed"),
        QStringLiteral("focused"), QStringLiteral("disabled"), QStringLiteral("destructive") };
    for (int c = 0; c < states.size(); ++c)
        layout->addWidget(caption(states[c], grid), 0, c + 1, Qt::AlignHCenter);
    int row = 1;
    for (ThemeButtonVariant variant : allThemeButtonVariants()) {
        layout->addWidget(caption(QString::fromLatin1(toString(variant)), grid), row, 0);
        for (int c = 0; c < states.size(); ++c) {
            ButtonView::Options options { variant, ThemeButtonSize::m };
            if (c == 5)
                options.role = ThemeButtonRole::destructive;
            auto* button = new ButtonView(ButtonLabels::continue_, options, grid);
            button->setObjectName(
                QStringLiteral("%1-%2").arg(QString::fromLatin1(toString(variant)), states[c]));
            if (c == 1)
                button->setProperty("galleryHover", true);
            if (c == 2)
                button->setDown(true);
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
    column->addWidget(new ButtonView(ButtonLabels::save,
        { ThemeButtonVariant::primary, ThemeButtonSize::l, ThemeButtonRole::regular, false, 200.0 }, column));
    column->addWidget(new ButtonView(ButtonLabels::getStarted,
        { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::xl, ThemeButtonRole::regular, true },
        column));
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
    row->addWidget(new ButtonView(ButtonLabels::delete_,
        { ThemeButtonVariant::secondary, ThemeButtonSize::m, ThemeButtonRole::destructive }, row));
    row->addWidget(new ButtonView(ButtonLabels::skip,
        { ThemeButtonVariant::tertiary, ThemeButtonSize::m, ThemeButtonRole::regular, false, std::nullopt,
            true },
        row));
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
    for (const LocalizedText& label : ButtonLabels::all()) {
        layout->addWidget(
            new ButtonView(label, { ThemeButtonVariant::secondary, ThemeButtonSize::s }, grid), i / 4, i % 4);
        ++i;
    }
    return grid;
}

QWidget* loading(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    column->addWidget(new LoadingSkeleton(&ThemeRadii::sm, 12.0, column));
    column->addWidget(new LoadingSkeleton(&ThemeRadii::md, 40.0, column));
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::lg, column);
    for (IconSizeToken size : { IconSizeToken(&ThemeIconSizes::sm), IconSizeToken(&ThemeIconSizes::md),
             IconSizeToken(&ThemeIconSizes::xxl) })
        row->addWidget(new LoadingSpinner(size, row));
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

const SelectorEntry kToday { 0, std::nullopt, { "Design", "gallery.today", "Today" } };
const SelectorEntry kWeek { 1, ImageResources::Icons::calendar, { "Design", "gallery.week", "Week" } };
const SelectorEntry kMonth { 2, std::nullopt, { "Design", "gallery.month", "Month" } };
const SelectorEntry kLongEntry { 3, std::nullopt,
    { "Design", "gallery.long", "A rather long option title" } };

// Sample content on a card, as screens place selectors (the track is drawn for a card's surface).
class CardSurface final : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Theme& theme = ThemeEnvironment::themeFor(this);
        const QRectF card = QRectF(rect()).marginsRemoved(ThemePainting::shadowMargins(theme.shadows.dsCard));
        ThemePainting::paintCard(painter, card, theme, {});
    }
};

QWidget* selectors(const GalleryContext&)
{
    auto* card = new CardSurface;
    auto* frame = new QVBoxLayout(card);
    frame->setContentsMargins(24, 24, 24, 24);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, card);
    frame->addWidget(column);
    column->addWidget(new SelectorView({ kToday, kWeek, kMonth }, kWeek, column));
    column->addWidget(SelectorView::twoEntries(kToday, kLongEntry, kToday, column));
    auto* disabled = new SelectorView({ kToday, kWeek, kMonth }, kMonth, column);
    disabled->setEnabled(false);
    column->addWidget(disabled);
    column->addWidget(new SelectorView({ kToday, kWeek }, std::nullopt, column));
    column->addWidget(new AppGroupModeSelectorView(AppGroupBlockingType::block, column));
    column->addWidget(new AppGroupModeSelectorView(AppGroupBlockingType::allow, column));
    return card;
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
    filled->setText(QStringLiteral("correct horse"));
    column->addWidget(filled);
    auto* shown = new TextInputView(
        { password, std::nullopt, false, TextContentType::newPassword, TextInputStyle::raised }, column);
    shown->setText(QStringLiteral("correct horse"));
    shown->secureToggle()->click();
    column->addWidget(shown);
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

struct Category final : Filterable
{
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
    std::vector<FilterSelectionView::Item> items {
        FilterSelectionView::Item::from(Category(QStringLiteral("focus"), QStringLiteral("Focus"))),
        FilterSelectionView::Item::from(Category(QStringLiteral("sleep"), QStringLiteral("Sleep"))),
        FilterSelectionView::Item::from(Category(QStringLiteral("long"), kLong)),
    };
    column->addWidget(new FilterSelectionView(items, std::nullopt, column));
    column->addWidget(new FilterSelectionView(items, QStringLiteral("sleep"), column));
    column->addWidget(new FilterSelectionView({}, std::nullopt, column));
    return column;
}

QWidget* sessionTimers(const GalleryContext& context)
{
    const QDateTime now = context.clock.now();
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    auto* ticks = new TickSource(context.clock, context.timers, column);
    const auto addText = [&](QDateTime start, std::optional<int> goal, SessionTimerCountDirection direction,
                             std::optional<QFont> goalFont) {
        auto* text = new SessionTimerTextView(*ticks, start, goal, direction, goalFont, column);
        Typography::apply(text, ThemeEnvironment::current(), FontStyleToken::displayTimer);
        column->addWidget(text);
    };
    addText(now.addSecs(-125), 25, SessionTimerCountDirection::up,
        ThemeEnvironment::current().typography.customFont(14, QFont::DemiBold));
    addText(now.addSecs(-600), 90, SessionTimerCountDirection::down, std::nullopt);
    addText(now.addSecs(-93780), std::nullopt, SessionTimerCountDirection::up, std::nullopt);
    addText(now.addSecs(-1500), 25, SessionTimerCountDirection::up, std::nullopt);
    column->addWidget(new SessionTimerPillView(
        *ticks, now.addSecs(-1200), 50, SessionTimerCountDirection::down, false, column));
    column->addWidget(SessionTimerPillView::openEnded(*ticks, now.addSecs(-3725), true, column));
    column->addWidget(new SessionTimerPillView(
        *ticks, now.addSecs(-7200), 60, SessionTimerCountDirection::up, false, column));
    column->addWidget(new SessionInProgressIconView(20, column));
    return column;
}

QWidget* externalImages(const GalleryContext& context)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::md);
    for (const QString& address :
        { QStringLiteral("not a web address"), QStringLiteral("file:///etc/hostname") }) {
        auto* image = new ExternalImage(context.images, address, row);
        image->setFixedSize(200, 100);
        row->addWidget(image);
    }
    return row;
}

} // namespace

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
}

} // namespace tarnwick
