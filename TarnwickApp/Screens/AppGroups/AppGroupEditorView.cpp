/*
 * Shows the editor of one app group, or of the exceptions, as two cards: the group's own settings
 * and chosen items, and the picker that adds to them. The constructor builds the widgets once,
 * leaving out those that the kind of group or the placement has no use for. From then on edits go
 * to EditAppGroupViewModel, and its stateChanged signal brings a whole state back to render(),
 * which updates the widgets with their signals blocked so that nothing echoes to the model.
 * arrangeCards() decides between side by side and stacked cards after every resize and every
 * render.
 */
#include "TarnwickApp/Screens/AppGroups/AppGroupEditorView.h"

#include "TarnwickApp/Screens/AppGroups/AppGroupPickerColumn.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsIds.h"
#include "TarnwickApp/Screens/AppGroups/ChosenRowView.h"
#include "TarnwickApp/Screens/Common/AppIconView.h"
#include "TarnwickCore/AppGroupRules.h"
#include "TarnwickCore/Graphemes.h"
#include "TarnwickDesign/Components/AppGroupModeSelectorView.h"
#include "TarnwickDesign/Components/BackLinkView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/CardEdge.h"
#include "TarnwickDesign/Components/CardView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/Switch.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kBack { "Mac", "page.appGroups.title", "App groups" };
constexpr LocalizedText kExceptionsTitle { "Mac", "appGroups.exceptions.title", "Exceptions" };
constexpr LocalizedText kNewTitle { "Mac", "appGroups.edit.title.new", "New app group" };
constexpr LocalizedText kEditTitle { "Mac", "appGroups.edit.title.edit", "Edit app group" };
constexpr LocalizedText kExplainer { "Mac", "appGroups.alwaysAllowed.explainer",
    "These apps and websites stay open in every session, whatever group it locks. Keep things you might need "
    "in an "
    "emergency here, like banking, maps or authenticator apps." };
constexpr LocalizedText kNameTitle { "Mac", "appGroups.edit.name.title", "Name" };
constexpr LocalizedText kNamePlaceholder { "Mac", "appGroups.edit.name.placeholder.example", "Social media" };
constexpr LocalizedText kNameTaken { "Mac", "appGroups.edit.name.taken",
    "You already have a group with this name." };
constexpr LocalizedText kModeTitle { "Mac", "appGroups.edit.mode.title", "Blocking mode" };
constexpr LocalizedText kApps { "Mac", "appGroups.edit.apps", "Apps" };
constexpr LocalizedText kWebsites { "Mac", "appGroups.edit.websites", "Websites" };
constexpr LocalizedText kAppsEmpty { "Mac", "appGroups.edit.chosen.apps.empty",
    "No apps yet. Pick them on the right." };
// The picker sits below the chosen apps when the window is too narrow for both side by side.
constexpr LocalizedText kAppsEmptyStacked { "Mac", "appGroups.edit.chosen.apps.empty.below",
    "No apps yet. Pick them below." };
constexpr LocalizedText kWebsitesEmpty { "Mac", "appGroups.edit.chosen.websites.empty",
    "No websites yet. Add them under Websites." };
constexpr LocalizedText kWebsitesToggle { "Mac", "appGroups.edit.chosen.websites.toggle", "Block Websites" };
constexpr LocalizedText kWebsitesOff { "Mac", "appGroups.edit.chosen.websites.off",
    "Websites won't be blocked by this group." };
constexpr LocalizedText kDelete { "Mac", "appGroups.edit.delete", "Delete Group" };
// Shared by the app icons and the globe of the website rows, so that both lists have icons of one
// size.
constexpr int kChosenIcon = 20;

// A card of the editor: the surface with a hairline border and the card shadow, content padded inside.
CardView* editorCard(QWidget* content, QWidget* parent)
{
    return new CardView(content,
        { .radius = RadiusToken::constant(AppGroupEditorView::cardRadius),
            .border = TARNWICK_COLOUR(ds.border.default_),
            .borderWidth = StrokeToken::constant(1) },
        &ThemePadding::md, parent);
}

// A list inside the cards that asks for no more than its least height: it takes the room the cards have
// left and scrolls past that, so the cards themselves scroll only when that least height is not there.
class FillingScrollArea final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    // QScrollArea's own hint grows with its content up to a bound. Tied to the minimum height
    // instead, the hint also follows whatever arrangeCards() sets there.
    QSize sizeHint() const override { return { QScrollArea::sizeHint().width(), minimumHeight() }; }
};

// The area takes ownership of the content. There is no horizontal scroll bar, so content that
// cannot shrink to the viewport's width is cut off at the side; arrangeCards() drops the cards'
// minimum widths for that reason.
QScrollArea* plainScrollArea(QWidget* content, QWidget* parent, bool filling = false)
{
    auto* area = filling ? new FillingScrollArea(parent) : new QScrollArea(parent);
    // Lets the content follow the viewport's width, which is what makes its texts wrap at the
    // card's edge.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(content);
    // Set after: the scroll area gives the widget it takes a background of the window's colour.
    content->setAutoFillBackground(false);
    return area;
}

// A part of a card that spans the card's width, so its rows and wrapped texts use all of it.
template <typename Widget> Widget* spanning(Widget* widget)
{
    // Only the horizontal policy is replaced. The widget comes back with its own type, so a call
    // can wrap a new expression and still be assigned to a typed field.
    widget->setSizePolicy(QSizePolicy::Expanding, widget->sizePolicy().verticalPolicy());
    return widget;
}

// The holder owns the layout. The spacing is read from the theme once, when the layout is made.
QVBoxLayout* rowsLayout(QWidget* holder, const Theme& theme)
{
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(int(theme.spacingOf(&ThemeSpacing::xs)));
    return rows;
}

// Takes the item at index 0 until none is left, since each take moves the others down. Taking an
// item only removes it from the layout: its widget would stay a visible child of the holder, so it
// is dealt with separately.
void clearRows(QVBoxLayout* rows)
{
    while (QLayoutItem* item = rows->takeAt(0)) {
        // A row's own remove button may be what changed the list: the row leaves the view now and is
        // deleted once that click has returned.
        if (QWidget* row = item->widget()) {
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
        }
        // takeAt() hands the item over to the caller, and deleting it does not delete the widget
        // it stood for.
        delete item;
    }
}

// Blocks until the dialog is closed. It opens in the first of the desktop's application folders,
// or in the home folder when there is none, and gives an empty list when the user cancels.
QList<QUrl> chooseWithDialog(QWidget* parent)
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    const QString start = folders.isEmpty() ? QDir::homePath() : folders.first();
    return QFileDialog::getOpenFileUrls(
        parent, QString(), QUrl::fromLocalFile(start), QStringLiteral("Applications (*.desktop)"));
}

} // namespace

// The model is kept by reference and read in later events and size hints, so it must outlive the
// view. Its kind and placement decide here which widgets exist; a later change of either would not
// add or remove any.
AppGroupEditorView::AppGroupEditorView(EditAppGroupViewModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_applicationPicker(chooseWithDialog)
{
    setObjectName(AppGroupsIds::editor);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const bool sheet = m_model.placement() == AppGroupEditorPlacement::sheet;

    auto* outer = new QVBoxLayout(this);
    // A sheet pads its own content, while a page adds nothing to the room it is given.
    // arrangeCards() takes these margins off the width before it compares.
    const int pad = sheet ? int(theme.paddingOf(&ThemePadding::xxl)) : 0;
    outer->setContentsMargins(pad, pad, pad, pad);
    auto* root = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    outer->addWidget(root);

    // A page is left by this link and a sheet by the Cancel button of buildFooter(); both call the
    // model's close().
    if (!sheet) {
        auto* back = new BackLinkView(kBack, root);
        back->setObjectName(AppGroupsIds::backLink);
        back->alignWithCards();
        connect(back, &QAbstractButton::clicked, &m_model, &EditAppGroupViewModel::close);
        root->addWidget(back);
    }
    // The exceptions are tested first, so they keep their own title even if the model also counts
    // them as new.
    const LocalizedText title = m_model.isExceptions() ? kExceptionsTitle
        : m_model.isNew()                              ? kNewTitle
                                                       : kEditTitle;
    m_title = new ThemedLabel(title, FontStyleToken::titleScreen, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, root);
    m_title->setObjectName(AppGroupsIds::title);
    CardEdge::align(m_title);
    root->addWidget(m_title);

    // isStacked() and arrangeCards() cast m_cards back to RowView, so whatever is stored there
    // must be one.
    auto* cards = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    m_cards = cards;
    auto* left = editorCard(buildLeftCard(), cards);
    left->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_leftCard = left;
    // Both cards have a stretch of 1, so neither takes precedence when spare room is shared out.
    cards->addWidget(left, 1);
    auto* pickerContent = new QWidget;
    auto* pickerLayout = new QVBoxLayout(pickerContent);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    m_picker = new AppGroupPickerColumn(m_model, pickerContent);
    pickerLayout->addWidget(m_picker);
    auto* right = editorCard(pickerContent, cards);
    right->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pickerCard = right;
    cards->addWidget(right, 1);
    connect(m_picker, &AppGroupPickerColumn::chooseAppRequested, this, &AppGroupEditorView::chooseApps);
    // The cards share the editor's whole width, and scroll under the header when it is short of height.
    auto* scroll = plainScrollArea(cards, root);
    scroll->setObjectName(AppGroupsIds::editorScroll);
    root->addWidget(scroll, 1);
    // A box layout gives an aligned item no more than its size hint. Clearing the alignment
    // exempts the scroll area from the column's left alignment and lets it fill the width.
    root->boxLayout()->setAlignment(scroll, Qt::Alignment());
    // Touches both cards, the empty message of the apps and the chosen area, so it cannot run
    // before all of them are built.
    arrangeCards();

    // A sheet is bounded in both directions, and sizeHint() keeps to the same two limits. A page
    // is bounded in width only and takes the height it gets.
    if (sheet) {
        setMinimumSize(sheetMinimumSize);
        setMaximumSize(sheetMaximumSize);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    } else {
        setMaximumWidth(pageMaxWidth);
    }

    connect(&m_model, &EditAppGroupViewModel::stateChanged, this, &AppGroupEditorView::render);
    // Nothing has drawn the model's present state yet, so the first render is made by hand.
    render(m_model.state());
}

// The exceptions get an explanation in place of the name and the mode. m_name and m_mode are then
// not set, which is why render() tests them before use.
QWidget* AppGroupEditorView::buildLeftCard()
{
    auto* card = spanning(new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg));
    if (m_model.isExceptions()) {
        auto* explainer = spanning(new ThemedLabel(kExplainer, FontStyleToken::bodySecondary,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, card));
        explainer->setObjectName(AppGroupsIds::explainer);
        card->addWidget(explainer);
    } else {
        card->addWidget(buildNameSection());
        card->addWidget(buildModeSection());
    }

    auto* chosen = spanning(new QWidget);
    auto* chosenLayout = new QVBoxLayout(chosen);
    chosenLayout->setContentsMargins(0, 0, 0, 0);
    chosenLayout->setSpacing(int(ThemeEnvironment::themeFor(this).paddingOf(&ThemePadding::lg)));
    chosenLayout->addWidget(buildAppsSection());
    chosenLayout->addWidget(buildWebsitesSection());
    // Takes the spare height, so that short lists stay at the top of the area instead of spreading
    // over it.
    chosenLayout->addStretch(1);
    m_chosenArea = plainScrollArea(chosen, card, true);
    // A starting value: arrangeCards() raises it to the lists' full height when the cards are
    // stacked.
    m_chosenArea->setMinimumHeight(chosenListMinimumHeight);
    card->addWidget(m_chosenArea, 1);
    card->addWidget(buildFooter());
    return card;
}

// A preset's name is a plain label and the function returns early, without the field, the message
// or the counters. render() guards all of these with its one test of m_name, so they must be made
// together or not at all.
QWidget* AppGroupEditorView::buildNameSection()
{
    auto* section = spanning(new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs));
    if (m_model.isPreset()) {
        section->addWidget(new ThemedLabel(kNameTitle, FontStyleToken::titleRow,
            TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single));
        auto* name = new ThemedLabel(
            m_model.state().title, FontStyleToken::bodyLargeStrong, std::nullopt, ThemedLabel::Lines::single);
        name->setObjectName(AppGroupsIds::readOnlyName);
        section->addWidget(name);
        return section;
    }
    m_name = new TextInputView(
        { .placeholder = kNamePlaceholder, .title = kNameTitle, .style = TextInputStyle::white });
    m_name->setObjectName(AppGroupsIds::nameField);
    // The field keeps its height when the card is short of room: the chosen lists below scroll instead.
    m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Set before the connection below, so that filling in the stored name does not reach the model
    // as an edit.
    m_name->setText(m_model.state().name);
    connect(m_name, &TextInputView::textChanged, &m_model, &EditAppGroupViewModel::setName);
    section->addWidget(m_name);

    auto* under = spanning(new RowView(Qt::AlignTop, &ThemeSpacing::sm));
    m_taken = new ThemedLabel(kNameTaken, FontStyleToken::bodyLongForm, TARNWICK_COLOUR(ds.status.errorText),
        ThemedLabel::Lines::wrap);
    m_taken->setObjectName(AppGroupsIds::nameTaken);
    under->addWidget(m_taken, 1);
    // With the message hidden, nothing else in the row stretches; this then keeps the counter at
    // the right edge.
    under->addStretch(0);
    m_counter = new ThemedLabel(QString(), FontStyleToken::bodyLongForm, TARNWICK_COLOUR(ds.text.tertiary),
        ThemedLabel::Lines::single);
    m_counter->setObjectName(AppGroupsIds::nameCounter);
    under->addWidget(m_counter);
    // Carries the same text as m_counter in the error colour. render() shows exactly one of the
    // two, so the change of colour is a change of label.
    m_counterError = new ThemedLabel(QString(), FontStyleToken::bodyLongForm,
        TARNWICK_COLOUR(ds.status.errorText), ThemedLabel::Lines::single);
    m_counterError->setObjectName(AppGroupsIds::nameCounterError);
    under->addWidget(m_counterError);
    section->addWidget(under);
    return section;
}

QWidget* AppGroupEditorView::buildModeSection()
{
    auto* section = spanning(new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm));
    section->addWidget(new ThemedLabel(
        kModeTitle, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single));
    m_mode = new AppGroupModeSelectorView(m_model.state().blockType);
    m_mode->setObjectName(AppGroupsIds::modeSelector);
    // A preset's mode can be seen but not chosen by the user; render() still sets it from the
    // state.
    m_mode->setEnabled(!m_model.isPreset());
    connect(m_mode, &AppGroupModeSelectorView::selectedModeChanged, &m_model,
        &EditAppGroupViewModel::setBlockType);
    section->addWidget(m_mode);
    return section;
}

// The rows get a holder of their own, so that clearRows() can empty its layout without touching
// the header or the empty message beside it.
QWidget* AppGroupEditorView::buildAppsSection()
{
    auto* section = spanning(new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs));
    auto* header = spanning(new RowView(Qt::AlignVCenter, &ThemeSpacing::xs));
    header->addWidget(new ThemedLabel(
        kApps, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single));
    m_appsCount = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.tertiary),
        ThemedLabel::Lines::single);
    m_appsCount->setObjectName(AppGroupsIds::appsCount);
    header->addWidget(m_appsCount);
    header->addStretch(1);
    section->addWidget(header);
    auto* rows = spanning(new QWidget);
    m_appRows = rowsLayout(rows, ThemeEnvironment::themeFor(this));
    section->addWidget(rows);
    m_appsEmpty = spanning(new ThemedLabel(kAppsEmpty, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap));
    m_appsEmpty->setObjectName(AppGroupsIds::appsEmpty);
    section->addWidget(m_appsEmpty);
    return section;
}

// Builds the rows' holder and both messages, of which renderWebsites() shows one at a time. The
// exceptions have no switch: their websites always count, and m_websitesSwitch is not set.
QWidget* AppGroupEditorView::buildWebsitesSection()
{
    auto* section = spanning(new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs));
    auto* header = spanning(new RowView(Qt::AlignVCenter, &ThemeSpacing::xs));
    header->addWidget(new ThemedLabel(
        kWebsites, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single));
    m_websitesCount = new ThemedLabel(QString(), FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.tertiary), ThemedLabel::Lines::single);
    m_websitesCount->setObjectName(AppGroupsIds::websitesCount);
    header->addWidget(m_websitesCount);
    header->addStretch(1);
    if (!m_model.isExceptions()) {
        m_websitesSwitch = new Switch(kWebsitesToggle.resolve(), Switch::Size::small);
        m_websitesSwitch->setObjectName(AppGroupsIds::websitesSwitch);
        m_websitesSwitch->setToolTip(kWebsitesToggle.resolve());
        connect(
            m_websitesSwitch, &QAbstractButton::toggled, &m_model, &EditAppGroupViewModel::setBlocksWebsites);
        header->addWidget(m_websitesSwitch);
    }
    section->addWidget(header);
    // Kept in a field, unlike the holder of the app rows, because it is hidden as a whole while
    // the switch is off.
    m_websiteRowsHolder = spanning(new QWidget);
    m_websiteRows = rowsLayout(m_websiteRowsHolder, ThemeEnvironment::themeFor(this));
    section->addWidget(m_websiteRowsHolder);
    m_websitesEmpty = spanning(new ThemedLabel(kWebsitesEmpty, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap));
    m_websitesEmpty->setObjectName(AppGroupsIds::websitesEmpty);
    section->addWidget(m_websitesEmpty);
    m_websitesOff = spanning(new ThemedLabel(kWebsitesOff, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap));
    m_websitesOff->setObjectName(AppGroupsIds::websitesOff);
    section->addWidget(m_websitesOff);
    return section;
}

// Delete stands at the left and the other buttons after the stretch at the right. Save is made in
// every case, and render() and keyPressEvent() rely on that by using m_save without a test.
QWidget* AppGroupEditorView::buildFooter()
{
    auto* footer = spanning(new RowView(Qt::AlignVCenter, &ThemeSpacing::sm));
    if (m_model.canDelete()) {
        auto* remove = new ButtonView(
            kDelete, { ThemeButtonVariant::tertiary, ThemeButtonSize::m, ThemeButtonRole::destructive });
        remove->setObjectName(AppGroupsIds::deleteButton);
        connect(remove, &ButtonView::clicked, &m_model, &EditAppGroupViewModel::requestDelete);
        footer->addWidget(remove);
    }
    footer->addStretch(1);
    if (m_model.placement() == AppGroupEditorPlacement::sheet) {
        m_cancel = new ButtonView(
            ButtonLabels::cancel, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m });
        m_cancel->setObjectName(AppGroupsIds::cancelButton);
        connect(m_cancel, &ButtonView::clicked, &m_model, &EditAppGroupViewModel::close);
        footer->addWidget(m_cancel);
    }
    m_save = new ButtonView(
        ButtonLabels::save, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
    m_save->setObjectName(AppGroupsIds::saveButton);
    connect(m_save, &ButtonView::clicked, &m_model, &EditAppGroupViewModel::save);
    footer->addWidget(m_save);
    return footer;
}

// Replaces the file dialog that the constructor sets. An empty picker is allowed and makes
// chooseApps() do nothing.
void AppGroupEditorView::setApplicationPicker(ApplicationPicker picker)
{
    m_applicationPicker = std::move(picker);
}

void AppGroupEditorView::chooseApps()
{
    if (!m_applicationPicker)
        return;
    const QList<QUrl> urls = m_applicationPicker(this);
    // An empty list means that the user chose nothing, and the model is then left alone.
    if (!urls.isEmpty())
        m_model.addPickedApps(urls);
}

// Read from the layout's direction rather than from a flag, so it cannot disagree with what
// arrangeCards() last did.
bool AppGroupEditorView::isStacked() const
{
    return static_cast<RowView*>(m_cards)->boxLayout()->direction() == QBoxLayout::TopToBottom;
}

// Stacks the cards when both minimum widths and the gap do not fit inside the margins. If, say,
// the minimums were 300 and 280 and the gap 16, the cards would need 596: an editor 600 wide with
// margins of 24 has 552 left and stacks them, while without margins it keeps them side by side.
// Running it again at the same width and content changes nothing, so callers need not check first.
void AppGroupEditorView::arrangeCards()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int sideBySide
        = leftCardMinimumWidth + pickerMinimumWidth + int(theme.spacingOf(&ThemeSpacing::lg));
    const QMargins margins = layout()->contentsMargins();
    // A width that fits exactly still counts as side by side.
    const bool stack = width() - margins.left() - margins.right() < sideBySide;
    static_cast<RowView*>(m_cards)->boxLayout()->setDirection(
        stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Stacked, each card must be able to shrink to the editor's width, as there is no sideways
    // scrolling. Side by side, the minimums come back.
    m_leftCard->setMinimumWidth(stack ? 0 : leftCardMinimumWidth);
    m_pickerCard->setMinimumWidth(stack ? 0 : pickerMinimumWidth);
    // Stacked, the cards scroll as one: the chosen lists show whole, and the picker keeps a list's worth
    // of height.
    m_pickerCard->setMinimumHeight(stack ? stackedPickerMinimumHeight : 0);
    m_appsEmpty->setSource(stack ? kAppsEmptyStacked : kAppsEmpty);
    int chosenHeight = chosenListMinimumHeight;
    if (stack) {
        const QWidget* chosen = m_chosenArea->widget();
        const int room = m_chosenArea->viewport()->width();
        // Wrapped texts grow taller as the width shrinks, so the height is asked for at the
        // viewport's present width. Before the first layout that width may be 0, and the plain
        // size hint stands in. The larger value wins: a minimum of 120 with lists of 300 would
        // give 300, with lists of 80 it would stay 120.
        chosenHeight = std::max(chosenHeight,
            chosen->hasHeightForWidth() && room > 0 ? chosen->heightForWidth(room)
                                                    : chosen->sizeHint().height());
    }
    m_chosenArea->setMinimumHeight(chosenHeight);
}

void AppGroupEditorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeCards();
}

// A sheet asks for its window's size less a margin on each side, held between the sheet's limits.
// With a padding of 24, for example, the margin is 48, and a window of 1000 by 800 gives 904 by
// 704 before the limits apply. The minimum is applied last, so it wins in a very small window.
QSize AppGroupEditorView::sizeHint() const
{
    if (m_model.placement() != AppGroupEditorPlacement::sheet)
        return QWidget::sizeHint();
    const QWidget* host = window();
    // With no window around it the view would be measuring itself, so a fixed size is used.
    if (host == this)
        return sheetFallbackSize;
    // The sheet's own frame and a margin of the window stay around it on every side.
    const int margin = 2 * int(ThemeEnvironment::themeFor(this).paddingOf(&ThemePadding::xxl));
    return (host->size() - QSize(2 * margin, 2 * margin))
        .boundedTo(sheetMaximumSize)
        .expandedTo(sheetMinimumSize);
}

// The sheet's hint depends on the window's size, which its parent layout cannot know;
// updateGeometry() makes that layout ask again. The resize itself is passed on untouched.
bool AppGroupEditorView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Resize)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

// The window around a sheet is known for certain only once the sheet is shown, so it is watched
// from here rather than from the constructor.
void AppGroupEditorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_model.placement() == AppGroupEditorPlacement::sheet && window() != this) {
        // Removed first, so that showing the sheet repeatedly in the same window leaves one filter
        // on it.
        window()->removeEventFilter(this);
        window()->installEventFilter(this);
        updateGeometry();
    }
    // Spontaneous shows come from the window system, such as a window restored after being
    // minimised, and do not load the apps again.
    if (!event->spontaneous())
        m_model.loadInstalledApps();
}

// Sees the keys that the focused child left unhandled. Escape closes only without modifiers, and
// Return or the keypad's Enter saves only while the Save button is enabled; everything else goes
// to the base class.
void AppGroupEditorView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_model.close();
        return;
    }
    // Return in the website field adds the site; it does not save.
    bool inWebsiteField = false;
    // Climbs from the focused widget up to the editor, because the named field may be a parent of
    // the widget that really holds the focus. With no focused widget the loop does not run, and
    // Return may save.
    for (const QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
        inWebsiteField = inWebsiteField || w->objectName() == AppGroupsIds::websiteField;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !inWebsiteField
        && m_save->isEnabled()) {
        m_model.save();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Can be called with any state, in any order, as it compares with what is shown and does not count
// on the previous call.
void AppGroupEditorView::render(const EditAppGroupViewModel::State& state)
{
    if (m_name) {
        // While the user types, the state usually repeats what the field already holds, and the
        // field is left alone. A differing name is set with signals blocked, or it would go back
        // to setName() as a new edit.
        if (m_name->text() != state.name) {
            const QSignalBlocker blocker(m_name);
            m_name->setText(state.name);
        }
        // Counts characters as a reader sees them: a letter with a combining accent is one, though
        // it takes two code units.
        const int count = graphemeCount(state.name);
        const bool tooLong = count > AppGroupRules::maxNameLength;
        // A name of exactly the maximum length is still accepted. The field is either marked
        // invalid or given no verdict; it is never marked valid.
        m_name->setValid(tooLong || state.isNameTaken ? std::optional<bool>(false) : std::nullopt);
        m_taken->setVisible(state.isNameTaken);
        const QString counter = QStringLiteral("%1/%2").arg(count).arg(AppGroupRules::maxNameLength);
        m_counter->setSource(counter);
        m_counterError->setSource(counter);
        m_counter->setVisible(!tooLong);
        m_counterError->setVisible(tooLong);
    }
    if (m_mode && m_mode->selectedMode() != state.blockType) {
        const QSignalBlocker blocker(m_mode);
        m_mode->setSelectedMode(state.blockType);
    }
    renderApps(state);
    renderWebsites(state);
    m_save->setEnabled(state.canSave);
    // Comes last because the stacked height is measured from the rows and messages that the calls
    // above have just changed.
    arrangeCards();
}

// Rebuilds the rows only when the list differs from m_shownApps, so typing a name does not
// recreate every row and icon.
void AppGroupEditorView::renderApps(const EditAppGroupViewModel::State& state)
{
    m_appsCount->setSource(QString::number(state.apps.size()));
    // Set before the early return below: an empty list equals the initially empty m_shownApps, and
    // the message would otherwise not be updated on the first render.
    m_appsEmpty->setVisible(state.apps.isEmpty());
    if (state.apps == m_shownApps)
        return;
    clearRows(m_appRows);
    for (const GroupApp& app : state.apps) {
        auto* label = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm);
        auto* icon = new AppIconView(m_model.icon(app.bundleID), kChosenIcon);
        icon->setAppName(app.name);
        label->addWidget(icon);
        label->addWidget(
            new ThemedLabel(app.name, FontStyleToken::bodyDefault, std::nullopt, ThemedLabel::Lines::single),
            1);
        auto* row = new ChosenRowView(label);
        row->setObjectName(AppGroupsIds::chosenApp);
        row->setProperty("bundleID", app.bundleID);
        // The id is copied into the handler, since app refers to an entry of a state that may be
        // gone by the time of the click.
        connect(
            row, &ChosenRowView::removeRequested, this, [this, id = app.bundleID] { m_model.removeApp(id); });
        m_appRows->addWidget(row);
    }
    m_shownApps = state.apps;
}

// Chooses between the rows, the empty message and the switched-off message. A group with two
// websites and its switch off shows only the last of these, without a count; its rows stay built
// but hidden and return when the switch is turned on.
void AppGroupEditorView::renderWebsites(const EditAppGroupViewModel::State& state)
{
    const bool shown = m_model.isExceptions() || state.blocksWebsites;
    if (m_websitesSwitch && m_websitesSwitch->isChecked() != state.blocksWebsites) {
        // Without the blocker, following the state would call setBlocksWebsites() as if the user
        // had moved the switch.
        const QSignalBlocker blocker(m_websitesSwitch);
        m_websitesSwitch->setChecked(state.blocksWebsites);
    }
    m_websitesCount->setSource(QString::number(state.websites.size()));
    m_websitesCount->setVisible(shown);
    m_websiteRowsHolder->setVisible(shown && !state.websites.isEmpty());
    m_websitesEmpty->setVisible(shown && state.websites.isEmpty());
    m_websitesOff->setVisible(!shown);
    // Compared even while the websites are hidden, so the rows are already up to date when they
    // are shown again.
    if (state.websites == m_shownWebsites)
        return;
    clearRows(m_websiteRows);
    for (const QString& site : state.websites) {
        auto* label = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm);
        label->addWidget(new ThemeIconView(ImageResources::Symbols::globe,
            IconSizeToken::constant(kChosenIcon), TARNWICK_COLOUR(ds.text.tertiary)));
        label->addWidget(
            new ThemedLabel(site, FontStyleToken::bodyDefault, std::nullopt, ThemedLabel::Lines::single), 1);
        auto* row = new ChosenRowView(label);
        row->setObjectName(AppGroupsIds::chosenWebsite);
        connect(row, &ChosenRowView::removeRequested, this, [this, site] { m_model.removeWebsite(site); });
        m_websiteRows->addWidget(row);
    }
    // Recorded only after the rows are built, so that it describes what the view really holds.
    m_shownWebsites = state.websites;
}

} // namespace tarnwick
