/*
 * Builds a column in which a selector switches a stack between two pages, one for picking
 * installed apps and one for typing websites. What the user does goes to the shared
 * EditAppGroupViewModel, and its stateChanged signal comes back through render, which writes the
 * new state into the widgets. The page on show is kept here in m_tab and is not part of that
 * state. Both pages must be built before the first render, because it uses their widgets without
 * checking them.
 */
#include "TarnwickApp/Screens/AppGroups/AppGroupPickerColumn.h"

#include "TarnwickApp/Screens/AppGroups/AppGroupsIds.h"
#include "TarnwickApp/Screens/Common/ChoiceRowView.h"
#include "TarnwickApp/Screens/Common/InstalledAppListView.h"
#include "TarnwickApp/Screens/Common/ScrollingRows.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kPickerApps { "Mac", "appGroups.edit.apps", "Apps" };
constexpr LocalizedText kPickerWebsites { "Mac", "appGroups.edit.websites", "Websites" };
constexpr LocalizedText kChoose { "Mac", "appGroups.edit.apps.choose", "Choose App\u2026" };
constexpr LocalizedText kWebsitePlaceholder { "Mac", "appGroups.edit.websites.placeholder", "instagram.com" };
constexpr LocalizedText kInvalid { "Mac", "appGroups.edit.websites.invalid",
    "That doesn't look like a website." };
constexpr LocalizedText kHint { "Mac", "appGroups.edit.websites.hint",
    "Type a website and press Return to add it." };
constexpr int kRowIcon = 24;

} // namespace

// The entry is built on the first call and lives until the program ends, so the returned reference
// stays usable.
const SelectorEntry& AppGroupPickerColumn::appsEntry()
{
    static const SelectorEntry entry { 0, std::nullopt, kPickerApps };
    return entry;
}

const SelectorEntry& AppGroupPickerColumn::websitesEntry()
{
    static const SelectorEntry entry { 1, std::nullopt, kPickerWebsites };
    return entry;
}

AppGroupPickerColumn::AppGroupPickerColumn(EditAppGroupViewModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_tab(appsEntry())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(ThemeEnvironment::themeFor(this).spacingOf(&ThemeSpacing::md)));
    m_selector = SelectorView::twoEntries(appsEntry(), websitesEntry(), m_tab, this);
    m_selector->setObjectName(AppGroupsIds::tabs);
    layout->addWidget(m_selector);
    m_stack = new QStackedWidget(this);
    // The order of these two calls gives the page indexes that setTabEntry relies on: 0 for apps,
    // 1 for websites.
    m_stack->addWidget(buildAppsTab());
    m_stack->addWidget(buildWebsitesTab());
    layout->addWidget(m_stack, 1);

    connect(m_selector, &SelectorView::selectedEntryChanged, this, &AppGroupPickerColumn::setTabEntry);
    connect(&m_model, &EditAppGroupViewModel::stateChanged, this, &AppGroupPickerColumn::render);
    // The signal reports later changes only, so the state the model already holds is drawn by
    // hand.
    render(m_model.state());
}

QWidget* AppGroupPickerColumn::buildAppsTab()
{
    auto* tab = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    m_apps = new InstalledAppListView([this](const QString& id) { return m_model.icon(id); }, tab);
    tab->addWidget(m_apps, 1);
    connect(m_apps, &InstalledAppListView::searchChanged, &m_model, &EditAppGroupViewModel::setAppSearch);
    connect(m_apps, &InstalledAppListView::toggled, &m_model, &EditAppGroupViewModel::toggleApp);

    auto* choose = new ButtonView(kChoose, { ThemeButtonVariant::tertiary, ThemeButtonSize::m }, tab);
    choose->setObjectName(AppGroupsIds::chooseAppButton);
    tab->addWidget(choose);
    // The request is only passed on as a signal; the column opens no dialog itself.
    connect(choose, &ButtonView::clicked, this, &AppGroupPickerColumn::chooseAppRequested);
    return tab;
}

QWidget* AppGroupPickerColumn::buildWebsitesTab()
{
    auto* tab = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    m_website
        = new TextInputView({ .placeholder = kWebsitePlaceholder, .style = TextInputStyle::white }, tab);
    m_website->setObjectName(AppGroupsIds::websiteField);
    ScrollingRows::noAutocorrection(m_website);
    tab->addWidget(m_website);
    connect(m_website, &TextInputView::textChanged, this, [this](const QString& text) {
        m_model.setWebsiteInput(text);
        // Typing takes the error away at once.
        if (m_model.state().websiteError)
            m_model.setWebsiteError(false);
    });
    // returnPressed carries no text, so addWebsite depends on the model having received each edit
    // through textChanged above.
    if (QLineEdit* line = m_website->lineEdit())
        connect(line, &QLineEdit::returnPressed, &m_model, &EditAppGroupViewModel::addWebsite);

    m_websiteHint = new ThemedLabel(kHint, FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, tab);
    m_websiteHint->setObjectName(AppGroupsIds::websiteHint);
    tab->addWidget(m_websiteHint);
    m_websiteInvalid = new ThemedLabel(kInvalid, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.status.errorText), ThemedLabel::Lines::wrap, tab);
    m_websiteInvalid->setObjectName(AppGroupsIds::websiteInvalid);
    m_websiteInvalid->hide();
    tab->addWidget(m_websiteInvalid);
    // This call also sets m_websiteRows, the layout that renderWebsites fills.
    tab->addWidget(ScrollingRows::make(tab, m_websiteRows, QStringLiteral("appGroupPickerWebsites")), 1);
    return tab;
}

// Sets the selector as well as the page, so that a direct call keeps both in step. An entry other
// than appsEntry shows page 1.
void AppGroupPickerColumn::setTabEntry(const SelectorEntry& entry)
{
    m_tab = entry;
    m_selector->setSelectedEntry(entry);
    m_stack->setCurrentIndex(entry == appsEntry() ? 0 : 1);
}

void AppGroupPickerColumn::render(const EditAppGroupViewModel::State& state)
{
    renderApps(state);
    renderWebsites(state);
}

void AppGroupPickerColumn::renderApps(const EditAppGroupViewModel::State& state)
{
    m_apps->setSearch(state.appSearch);
    m_apps->setLoading(state.isLoadingApps);
    // Taken from the whole group, not from the visible rows: with a and b in the group and b and c
    // visible, the set is a and b.
    QSet<QString> chosen;
    for (const GroupApp& app : state.apps)
        chosen.insert(app.bundleID);
    m_apps->setChosen(chosen);
    m_apps->setApps(state.visibleInstalledApps);
}

void AppGroupPickerColumn::renderWebsites(const EditAppGroupViewModel::State& state)
{
    // Writing only on a difference leaves the cursor alone while the user types. The blocker keeps
    // this write from returning to the model as typing, which would also clear websiteError.
    if (m_website->text() != state.websiteInput) {
        const QSignalBlocker blocker(m_website);
        m_website->setText(state.websiteInput);
    }
    // The field is either marked invalid or left neutral, never marked valid.
    m_website->setValid(state.websiteError ? std::optional<bool>(false) : std::nullopt);
    m_websiteHint->setVisible(!state.websiteError);
    m_websiteInvalid->setVisible(state.websiteError);

    // Each state change comes through here, keystrokes included, so rows are rebuilt only when the
    // list differs. Anything that must follow other state belongs above this return.
    if (state.websites == m_shownWebsites)
        return;
    // Stops with one item left, so the layout's last item survives and new rows go in before it.
    // With three rows the count runs 4, 3, 2, 1.
    while (m_websiteRows->count() > 1) {
        QLayoutItem* item = m_websiteRows->takeAt(0);
        // takeAt gives up the layout item but does not delete its widget, so the two are disposed
        // of separately, and the widget must be read before the item goes.
        ScrollingRows::retire(item->widget());
        delete item;
    }
    int index = 0;
    for (const QString& site : state.websites) {
        auto* globe = new ThemeIconView(ImageResources::Symbols::globe, IconSizeToken::constant(kRowIcon),
            TARNWICK_COLOUR(ds.text.tertiary));
        auto* row = new ChoiceRowView(site, globe, true);
        row->setObjectName(AppGroupsIds::websiteRow);
        // The site is captured by value because the click comes long after the loop, and by name
        // so that removing other rows cannot shift the target.
        connect(row, &ChoiceRowView::clicked, this, [this, site] { m_model.removeWebsite(site); });
        m_websiteRows->insertWidget(index++, row);
        // Shown at once, like the app rows, rather than on the layout's next pass.
        row->show();
    }
    m_websiteRows->activate();
    // Recorded once the rows match, as the comparison above trusts it to describe what is on
    // screen.
    m_shownWebsites = state.websites;
}

} // namespace tarnwick
