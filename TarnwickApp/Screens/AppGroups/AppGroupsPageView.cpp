/*
 * Shows either the list of groups or the editor, as the two pages of a stacked layout. Each
 * `stateChanged` of the model goes to `render`, which compares the new state with the last one
 * shown and redoes only what differs: the cards when a group row changed, the editor when its
 * target's id changed. Clicks go straight to the model and come back as a new state, so the view
 * does not switch pages by itself. Editors are made per target and own their model.
 */
#include "TarnwickApp/Screens/AppGroups/AppGroupsPageView.h"

#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupEditorView.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupRowView.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsIds.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ErrorStateView.h"
#include "TarnwickDesign/Components/ListKeyboard.h"
#include "TarnwickDesign/Components/PageBannerView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kBannerTitle { "Mac", "appGroups.banner.title", "Choose what gets locked" };
constexpr LocalizedText kBannerSubtitle { "Mac", "appGroups.banner.subtitle",
    "A group is a set of apps and websites. A session either blocks them, or blocks everything else." };
constexpr LocalizedText kNewGroup { "Mac", "appGroups.new.button", "New Group" };
constexpr LocalizedText kExceptions { "Mac", "appGroups.exceptions.title", "Exceptions" };
constexpr LocalizedText kPredefined { "Mac", "appGroups.predefined.card.title", "Predefined groups" };
constexpr LocalizedText kGroups { "Mac", "appGroups.list.card.title", "Groups" };
constexpr LocalizedText kEmptyTitle { "Mac", "appGroups.empty.title", "No groups yet" };
constexpr LocalizedText kEmptySubtitle { "Mac", "appGroups.empty.subtitle",
    "Make a group of the apps and sites that pull you away." };
constexpr LocalizedText kErrorTitle { "Mac", "appGroups.error.title", "Couldn't load your groups" };

// Rows of a card stacked with no gap, as wide as the card: a row's wrapped summary is measured at the
// width it is really given.
QWidget* rowsColumn()
{
    // Handed out as a plain `QWidget`, but it is always a `ColumnView`; the callers' static_casts
    // depend on that.
    auto* column = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return column;
}

} // namespace

// Builds the fixed parts first, namely the banner, the error view and the editor holder, and then
// renders the model's current state. That first `render` must stay last: it inserts the cards next
// to `m_error` and may put an editor into `m_editorLayout`.
AppGroupsPageView::AppGroupsPageView(AppGroupsViewModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(AppGroupsIds::page);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    m_stack = new QStackedLayout(this);

    m_list = new QScrollArea(this);
    // The content follows the viewport's width instead of its own hint, so summaries wrap and
    // nothing needs to scroll sideways.
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->viewport()->setAutoFillBackground(false);
    auto* listContent = new QWidget;
    listContent->setAutoFillBackground(false);
    auto* listOuter = new QHBoxLayout(listContent);
    listOuter->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(listContent);
    column->setMaximumWidth(listMaxWidth);
    m_listColumn = new QVBoxLayout(column);
    m_listColumn->setContentsMargins(0, 0, 0, int(theme.paddingOf(&ThemePadding::xxxl)));
    m_listColumn->setSpacing(int(theme.spacingOf(&ThemeSpacing::lg)));
    // The column takes the width up to `listMaxWidth` and the stretch after it gets the rest: on a
    // page 1000 wide the column is 720 and about 280 stay empty on its right. Top alignment keeps
    // a short list from being spread over the full height.
    listOuter->addWidget(column, 1, Qt::AlignTop);
    listOuter->addStretch(0);
    m_list->setWidget(listContent);
    m_stack->addWidget(m_list);

    auto* newGroup
        = new ButtonView(kNewGroup, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
    newGroup->setObjectName(AppGroupsIds::newGroupButton);
    connect(newGroup, &ButtonView::clicked, &m_model, &AppGroupsViewModel::newGroup);
    m_listColumn->addWidget(
        new PageBannerView(ImageResources::Icons::pobbiPhone, kBannerTitle, kBannerSubtitle, { newGroup }));

    auto* error = new ErrorStateView(
        kErrorTitle, { AppGroupsIds::errorView, AppGroupsIds::errorMessage, AppGroupsIds::retryButton });
    connect(error, &ErrorStateView::retryRequested, &m_model, &AppGroupsViewModel::retry);
    m_error = error;
    m_listColumn->addWidget(m_error);
    // Takes up the height left under the last card, so the cards keep their own heights.
    m_listColumn->addStretch(1);

    m_editorHolder = new QWidget(this);
    m_editorLayout = new QVBoxLayout(m_editorHolder);
    m_editorLayout->setContentsMargins(editorMargins());
    m_stack->addWidget(m_editorHolder);

    connect(&m_model, &AppGroupsViewModel::stateChanged, this, &AppGroupsPageView::render);
    render(m_model.state());
}

AppGroupsPageView::~AppGroupsPageView() = default;

// Makes a row for either kind of group. The exceptions row has its own object name and its own
// model call; presets and own groups both go through `openGroup`.
QWidget* AppGroupsPageView::groupRow(const AppGroupsViewModel::Row& row, bool exceptions)
{
    // The row sits inside this page, so the captured page outlives it.
    const auto iconFor = [this](const QString& bundleID) { return m_model.icon(bundleID); };
    auto* view = new AppGroupRowView(row.name, row.summary, row.group, iconFor, row.showsDivider);
    view->setObjectName(exceptions ? AppGroupsIds::exceptionsRow : AppGroupsIds::groupRow);
    view->setProperty("groupId", row.group.id);
    // The group is captured by value because `row` is a reference into the state being rendered,
    // which may be gone by the time of the click.
    if (exceptions)
        connect(view, &AppGroupRowView::clicked, &m_model, &AppGroupsViewModel::openExceptions);
    else
        connect(view, &AppGroupRowView::clicked, &m_model,
            [this, group = row.group] { m_model.openGroup(group); });
    return view;
}

// Throws away all the cards and builds them anew from the state. Focus on a row is lost with them,
// which is why `render` calls this only when the groups differ.
void AppGroupsPageView::rebuildCards(const AppGroupsViewModel::State& state)
{
    // Null on the first call, where delete does nothing. Later the old cards leave the column's
    // layout as they are destroyed.
    delete m_cards;
    auto* cards = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    m_cards = cards;

    auto* exceptions = rowsColumn();
    static_cast<ColumnView*>(exceptions)->addWidget(groupRow(state.exceptions, true));
    cards->addWidget(new SettingsCardView(kExceptions, std::nullopt, exceptions));

    // With no presets the whole card is left out, whereas the own groups' card below always
    // appears and explains itself with an empty row.
    if (!state.presets.isEmpty()) {
        auto* presets = static_cast<ColumnView*>(rowsColumn());
        for (const auto& row : state.presets)
            presets->addWidget(groupRow(row, false));
        auto* card = new SettingsCardView(kPredefined, std::nullopt, presets);
        card->setObjectName(AppGroupsIds::presetsCard);
        cards->addWidget(card);
    }

    auto* own = static_cast<ColumnView*>(rowsColumn());
    if (state.custom.isEmpty()) {
        auto* empty = new SettingsRowView(kEmptyTitle, kEmptySubtitle, false);
        empty->setObjectName(AppGroupsIds::emptyRow);
        own->addWidget(empty);
    }
    for (const auto& row : state.custom)
        own->addWidget(groupRow(row, false));
    auto* card = new SettingsCardView(kGroups, std::nullopt, own);
    card->setObjectName(AppGroupsIds::groupsCard);
    cards->addWidget(card);

    // One `ListKeyboard` serves the rows of all the cards together. It is made anew here because
    // the earlier rows no longer exist.
    auto* keys = new ListKeyboard(cards);
    const auto rows = cards->findChildren<AppGroupRowView*>();
    for (AppGroupRowView* row : rows)
        keys->addRow(row);
    // The banner is at index 0 and the error view at 1, so the cards go in at 2 and the closing
    // stretch moves to 3. Appending them would put them below the stretch.
    m_listColumn->insertWidget(m_listColumn->indexOf(m_error) + 1, cards);
}

void AppGroupsPageView::render(const AppGroupsViewModel::State& state)
{
    // True on the first render, when nothing has been shown yet. A state that differs only in its
    // error or editor keeps the existing rows, and with them the keyboard focus.
    const bool groupsChanged = !m_shown || m_shown->exceptions != state.exceptions
        || m_shown->presets != state.presets || m_shown->custom != state.custom;
    if (groupsChanged)
        rebuildCards(state);
    // Either the error or the cards are visible, never both. The banner with its button stays in
    // both cases.
    m_error->setVisible(state.loadingError.has_value());
    m_cards->setVisible(!state.loadingError.has_value());
    m_error->setMessage(state.loadingError.value_or(QString()));

    // Only the id decides whether the editor is replaced: a new state with the same target leaves
    // the open editor, and what has been typed in it, alone.
    const std::optional<QUuid> target = state.editor ? std::optional<QUuid>(state.editor->id) : std::nullopt;
    // On the first render with no target, both sides are empty and compare equal; the second
    // condition still makes `showEditor` run and select the list.
    if (target != m_editorTarget || !m_shown) {
        m_editorTarget = target;
        showEditor(state.editor, m_shown.has_value());
    }
    // Stored last, because the comparisons above need the previous state, and `showEditor` is told
    // to animate only if there was one.
    m_shown = state;
}

// Removes the current editor, if any, then brings up the list or a fresh editor. Going from one
// target directly to another therefore also ends with a new view and model.
void AppGroupsPageView::showEditor(const std::optional<AppGroupEditorTarget>& target, bool animated)
{
    // The old editor may be the one whose button led here: it goes once that call has returned.
    if (m_editor) {
        m_editor->hide();
        m_editorLayout->removeWidget(m_editor);
        m_editor->deleteLater();
        // Deletion is deferred, so the `QPointer` would not clear itself yet, and `editor()` would
        // go on returning the outgoing view.
        m_editor = nullptr;
    }
    if (!target) {
        m_stack->setCurrentWidget(m_list);
        if (animated)
            animateIn(m_list);
        return;
    }
    // The target is not passed on: here it only tells whether an editor is wanted, and the page's
    // model makes the one that fits.
    std::unique_ptr<EditAppGroupViewModel> model = m_model.makeEditor();
    // The view gets a reference to the model, which then becomes its child. Qt deletes children in
    // the base class destructor, so the model is still there while the editor's own destructor
    // runs.
    auto* editor = new AppGroupEditorView(*model, m_editorHolder);
    // The model lives as long as its view.
    model.release()->setParent(editor);
    m_editor = editor;
    // The editor takes the page's width, up to its own limit.
    m_editorLayout->addWidget(editor, 1);
    m_stack->setCurrentWidget(m_editorHolder);
    if (animated)
        animateIn(m_editorHolder);
}

QMargins AppGroupsPageView::editorMargins() const
{
    return { 0, 0, 0, int(ThemeEnvironment::themeFor(this).paddingOf(&ThemePadding::lg)) };
}

void AppGroupsPageView::animateIn(QWidget* incoming)
{
    // The padding is read from the theme again at each animated switch, since it may have changed
    // after the constructor set it.
    if (m_editorLayout->contentsMargins() != editorMargins())
        m_editorLayout->setContentsMargins(editorMargins());
    SnapshotTransition::enter(incoming,
        ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.bg.canvas)), Motion::enterRise,
        Motion::enterSeconds, Motion::enterEase(), UnderReducedMotion::fade);
}

} // namespace tarnwick
