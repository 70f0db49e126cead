/*
 * Lets the user pick the apps and websites of a group on two tabs, over a shared edit model. Input
 * goes one way and display the other: typing and clicks call the model, its stateChanged signal
 * leads to render, and render brings the widgets in line with the state. The last shown lists are
 * remembered, so rows change only when their list does. The column keeps a reference to the model,
 * which must outlive it.
 */
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupPickerColumn.h"

#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ListKeyboard.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupsIds.h"
#include "Tarnwick_Mac/Screens/AppGroups/ChoiceRowView.h"
#include "Tarnwick_Mac/Screens/Common/AppIconView.h"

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
constexpr LocalizedText kSearch { "Mac", "appGroups.edit.apps.search", "Search apps" };
constexpr LocalizedText kChoose { "Mac", "appGroups.edit.apps.choose", "Choose App\u2026" };
constexpr LocalizedText kWebsitePlaceholder { "Mac", "appGroups.edit.websites.placeholder", "instagram.com" };
constexpr LocalizedText kInvalid { "Mac", "appGroups.edit.websites.invalid",
    "That doesn't look like a website." };
constexpr LocalizedText kHint { "Mac", "appGroups.edit.websites.hint",
    "Type a website and press Return to add it." };
constexpr int kRowIcon = 24;
constexpr double kSpinnerSize = 45;

// A scrolling list whose rows stack from the top with no gap.
QScrollArea* scrollingList(QWidget* parent, QVBoxLayout*& rows, const QString& name)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(area);
    rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The stretch stays the last item and pushes the rows to the top. Rows must be inserted before
    // it, and renderWebsites counts on it being there when it clears its list.
    rows->addStretch(1);
    area->setWidget(content);
    // Set after: the scroll area gives the widget it takes a background of the window's colour.
    content->setAutoFillBackground(false);
    return area;
}

// A row whose click changed the list may be among the rows going: it leaves the view now and is deleted
// once that click has returned.
void retire(QWidget* row)
{
    row->hide();
    // Losing its parent also drops the row from the parent's layout, so renderApps needs no
    // separate removal for rows that go.
    row->setParent(nullptr);
    row->deleteLater();
}

// Adds to the hints already set instead of replacing them, and does nothing when the input has no
// line edit.
void noAutocorrection(TextInputView* input)
{
    if (QLineEdit* line = input->lineEdit())
        line->setInputMethodHints(
            line->inputMethodHints() | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

} // namespace

// The entry is built on first use and lives until the program ends, so the returned reference
// stays valid.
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

// Both tabs must be built before render runs, because it touches the widgets of both. The stack
// order matters too: setTabEntry expects apps at index 0 and websites at 1. The closing render
// shows the state the model already has, for which no signal will come.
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
    m_stack->addWidget(buildAppsTab());
    m_stack->addWidget(buildWebsitesTab());
    layout->addWidget(m_stack, 1);

    connect(m_selector, &SelectorView::selectedEntryChanged, this, &AppGroupPickerColumn::setTabEntry);
    connect(&m_model, &EditAppGroupViewModel::stateChanged, this, &AppGroupPickerColumn::render);
    render(m_model.state());
}

// Besides the widgets it sets up m_appRows, whose item 0 is the spinner's holder; app rows
// therefore start at index 1 in renderApps.
QWidget* AppGroupPickerColumn::buildAppsTab()
{
    auto* tab = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    m_search = new TextInputView({ .placeholder = kSearch, .style = TextInputStyle::white }, tab);
    m_search->setObjectName(AppGroupsIds::appSearch);
    noAutocorrection(m_search);
    tab->addWidget(m_search);
    connect(m_search, &TextInputView::textChanged, &m_model, &EditAppGroupViewModel::setAppSearch);

    auto* list = scrollingList(tab, m_appRows, AppGroupsIds::appList);
    m_appKeys = new ListKeyboard(list->widget());
    m_spinner = new LoadingSpinner(IconSizeToken::constant(kSpinnerSize));
    m_spinner->setObjectName(AppGroupsIds::appSpinner);
    // The holder carries the space above the spinner. renderApps hides the holder and not just the
    // spinner, so that space goes as well.
    auto* spinnerHolder = new QWidget;
    auto* spinnerLayout = new QVBoxLayout(spinnerHolder);
    spinnerLayout->setContentsMargins(
        0, int(ThemeEnvironment::themeFor(this).paddingOf(&ThemePadding::xl)), 0, 0);
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_appRows->insertWidget(0, spinnerHolder);
    tab->addWidget(list, 1);

    auto* choose = new ButtonView(kChoose, { ThemeButtonVariant::tertiary, ThemeButtonSize::m }, tab);
    choose->setObjectName(AppGroupsIds::chooseAppButton);
    tab->addWidget(choose);
    // The column opens no chooser itself; it only passes the request on to whoever listens.
    connect(choose, &ButtonView::clicked, this, &AppGroupPickerColumn::chooseAppRequested);
    return tab;
}

// Every text change is handed to the model, so addWebsite takes no argument: by the time Return is
// pressed the model has the input.
QWidget* AppGroupPickerColumn::buildWebsitesTab()
{
    auto* tab = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    m_website
        = new TextInputView({ .placeholder = kWebsitePlaceholder, .style = TextInputStyle::white }, tab);
    m_website->setObjectName(AppGroupsIds::websiteField);
    noAutocorrection(m_website);
    tab->addWidget(m_website);
    connect(m_website, &TextInputView::textChanged, this, [this](const QString& text) {
        m_model.setWebsiteInput(text);
        // Typing takes the error away at once.
        if (m_model.state().websiteError)
            m_model.setWebsiteError(false);
    });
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
    tab->addWidget(scrollingList(tab, m_websiteRows, QStringLiteral("appGroupPickerWebsites")), 1);
    return tab;
}

// Reached from the selector and from direct calls, so it updates the selector as well as the
// stack. An entry other than the apps one shows the websites.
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

// Matches the rows to the visible apps in three steps: take over or create a row per bundle ID,
// retire what is left, then put the rows in order. Going from A, B, C to C, A, D keeps the rows of
// C and A, creates D and retires B.
void AppGroupPickerColumn::renderApps(const EditAppGroupViewModel::State& state)
{
    // A field that already holds the state's text is left alone. When it does differ, the blocker
    // keeps setText from sending the same text back to the model as if it had been typed.
    if (m_search->text() != state.appSearch) {
        const QSignalBlocker blocker(m_search);
        m_search->setText(state.appSearch);
    }
    // Apps that arrive while loading still runs replace the spinner at once.
    m_spinner->parentWidget()->setVisible(state.isLoadingApps && state.visibleInstalledApps.isEmpty());

    if (state.visibleInstalledApps != m_shownApps) {
        // Rows are kept per app and only reordered, so filtering and toggling leave the others alone.
        QHash<QString, ChoiceRowView*> kept;
        for (const GroupApp& app : state.visibleInstalledApps) {
            // A repeated bundle ID gets one row, from its first entry; the placing loop below
            // skips repeats in the same way.
            if (kept.contains(app.bundleID))
                continue;
            // Taking the row out of the old map means that whatever remains there after the loop
            // is no longer visible. An unknown ID gives a null pointer.
            ChoiceRowView* row = m_appRowById.take(app.bundleID);
            // The name is fixed in the row and in its click handler, so a renamed app needs a new
            // row.
            if (row && row->name() != app.name) {
                retire(row);
                row = nullptr;
            }
            if (!row) {
                row = new ChoiceRowView(
                    app.name, new AppIconView(m_model.icon(app.bundleID), kRowIcon), false);
                row->setObjectName(AppGroupsIds::appRow);
                row->setProperty("bundleID", app.bundleID);
                m_appKeys->addRow(row);
                // ID and name are captured by value because app refers to a list that the handler
                // outlives.
                connect(row, &ChoiceRowView::clicked, this,
                    [this, id = app.bundleID, name = app.name] { m_model.toggleApp(id, name); });
            }
            kept.insert(app.bundleID, row);
        }
        for (ChoiceRowView* gone : std::as_const(m_appRowById))
            retire(gone);
        m_appRowById = kept;
        int index = 1; // after the spinner
        QSet<QString> placed;
        for (const GroupApp& app : state.visibleInstalledApps) {
            if (placed.contains(app.bundleID))
                continue;
            placed.insert(app.bundleID);
            ChoiceRowView* row = m_appRowById.value(app.bundleID);
            // A kept row is still in the layout at its old place and has to leave it before it is
            // inserted again. Placing from index 1 upwards pushes rows not yet handled further
            // down.
            m_appRows->removeWidget(row);
            m_appRows->insertWidget(index++, row);
            row->show();
        }
        // Place the rows now, so the new order holds as soon as the model has changed.
        m_appRows->activate();
        m_shownApps = state.visibleInstalledApps;
    }
    // Runs on every render, outside the list check, since toggling an app can change its mark
    // while the visible list stays the same.
    for (auto it = m_appRowById.cbegin(); it != m_appRowById.cend(); ++it)
        it.value()->setChosen(m_model.containsApp(it.key()));
}

// Unlike the app rows, website rows are all rebuilt when the list changes.
void AppGroupPickerColumn::renderWebsites(const EditAppGroupViewModel::State& state)
{
    if (m_website->text() != state.websiteInput) {
        const QSignalBlocker blocker(m_website);
        m_website->setText(state.websiteInput);
    }
    // Without an error the field gets no verdict at all; it is never marked as valid.
    m_website->setValid(state.websiteError ? std::optional<bool>(false) : std::nullopt);
    m_websiteHint->setVisible(!state.websiteError);
    m_websiteInvalid->setVisible(state.websiteError);

    // This return must stay below the updates above, as input and error can change while the list
    // does not.
    if (state.websites == m_shownWebsites)
        return;
    // Stops at one item, the stretch. Everything before it is a row, so widget() is not null here;
    // takeAt hands over the layout item, which is deleted separately from its widget.
    while (m_websiteRows->count() > 1) {
        QLayoutItem* item = m_websiteRows->takeAt(0);
        retire(item->widget());
        delete item;
    }
    int index = 0;
    for (const QString& site : state.websites) {
        auto* globe = new ThemeIconView(ImageResources::Symbols::globe, IconSizeToken::constant(kRowIcon),
            TARNWICK_COLOUR(ds.text.tertiary));
        auto* row = new ChoiceRowView(site, globe, true);
        row->setObjectName(AppGroupsIds::websiteRow);
        // Removing the site can lead back into this method while the row is still handling its
        // click, which is why rows go through retire.
        connect(row, &ChoiceRowView::clicked, this, [this, site] { m_model.removeWebsite(site); });
        m_websiteRows->insertWidget(index++, row);
        // Shown at once, like the app rows, rather than on the layout's next pass.
        row->show();
    }
    m_websiteRows->activate();
    m_shownWebsites = state.websites;
}

} // namespace tarnwick
