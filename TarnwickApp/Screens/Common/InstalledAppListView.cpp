/*
 * Keeps a scrolling list of app rows in step with the list it is given, reusing rows by bundle id.
 * setApps finds or creates the rows, retires the rest and puts them in order behind the spinner,
 * which stays at index 0 of the same layout. The search text, the chosen set and the loading flag
 * come from the caller; typing and clicks go back as signals and do not filter or check anything
 * here. setLoading and setApps both work out the spinner's visibility, so they can be called in
 * either order.
 */
#include "TarnwickApp/Screens/Common/InstalledAppListView.h"

#include "TarnwickApp/Screens/Common/AppIconView.h"
#include "TarnwickApp/Screens/Common/ChoiceRowView.h"
#include "TarnwickApp/Screens/Common/ScrollingRows.h"
#include "TarnwickDesign/Components/ListKeyboard.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kSearch { "Mac", "appGroups.edit.apps.search", "Search apps" };
constexpr int kRowIcon = 24;
constexpr double kSpinnerSize = 45;

} // namespace

InstalledAppListView::InstalledAppListView(IconLookUp icon, QWidget* parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
{
    // Takes the room it is given, also in a column that aligns its children.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(theme.spacingOf(&ThemeSpacing::sm)));
    m_search = new TextInputView({ .placeholder = kSearch, .style = TextInputStyle::white }, this);
    m_search->setObjectName(InstalledAppListIds::search);
    ScrollingRows::noAutocorrection(m_search);
    column->addWidget(m_search);
    connect(m_search, &TextInputView::textChanged, this, &InstalledAppListView::searchChanged);

    QScrollArea* list = ScrollingRows::make(this, m_rows, InstalledAppListIds::list);
    m_keys = new ListKeyboard(list->widget());
    auto* spinner = new LoadingSpinner(IconSizeToken::constant(kSpinnerSize));
    spinner->setObjectName(InstalledAppListIds::spinner);
    // The holder carries the padding above the spinner, so hiding it removes the gap as well.
    m_spinnerHolder = new QWidget;
    auto* spinnerLayout = new QVBoxLayout(m_spinnerHolder);
    spinnerLayout->setContentsMargins(0, int(theme.paddingOf(&ThemePadding::xl)), 0, 0);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    m_rows->insertWidget(0, m_spinnerHolder);
    m_spinnerHolder->hide();
    column->addWidget(list, 1);
}

void InstalledAppListView::setSearch(const QString& search)
{
    if (m_search->text() == search)
        return;
    // Text set by the caller must not come back as searchChanged, which is meant for what the user
    // types.
    const QSignalBlocker blocker(m_search);
    m_search->setText(search);
}

void InstalledAppListView::setLoading(bool loading)
{
    m_loading = loading;
    m_spinnerHolder->setVisible(m_loading && m_shown.isEmpty());
}

void InstalledAppListView::setApps(const QList<GroupApp>& apps)
{
    // An unchanged list skips the row work, so repeated updates with the same apps cost little
    // more than the comparison.
    if (apps != m_shown) {
        QHash<QString, ChoiceRowView*> kept;
        for (const GroupApp& app : apps) {
            // With a repeated bundle id the first entry wins; a second row would overwrite the
            // first in the hash and leave it without an owner here.
            if (kept.contains(app.bundleID))
                continue;
            // Taking the row out of the old hash marks it as still in use: whatever remains there
            // after the loop belongs to apps no longer listed.
            ChoiceRowView* row = m_rowById.take(app.bundleID);
            // A row's name is set when it is built, so a renamed app gets a new row.
            if (row && row->name() != app.name) {
                ScrollingRows::retire(row);
                row = nullptr;
            }
            if (!row) {
                const QString id = app.bundleID;
                // The icon is looked up now, once for each new row, and reused rows keep theirs.
                // With no look-up function the null icon makes AppIconView draw the generic one.
                // The row becomes the icon's parent.
                row = new ChoiceRowView(app.name, new AppIconView(m_icon ? m_icon(id) : QIcon(), kRowIcon),
                    m_chosen.contains(id));
                row->setObjectName(InstalledAppListIds::row);
                row->setProperty("bundleID", id);
                m_keys->addRow(row);
                connect(row, &ChoiceRowView::clicked, this,
                    [this, id, name = app.name] { Q_EMIT toggled(id, name); });
            }
            kept.insert(app.bundleID, row);
        }
        // Going from A, B, C to C, A leaves B here to be retired.
        for (ChoiceRowView* gone : std::as_const(m_rowById))
            ScrollingRows::retire(gone);
        m_rowById = kept;
        int index = 1; // after the spinner
        QSet<QString> placed;
        for (const GroupApp& app : apps) {
            if (placed.contains(app.bundleID))
                continue;
            placed.insert(app.bundleID);
            ChoiceRowView* row = m_rowById.value(app.bundleID);
            // Taken out and put back at its new index. For the new order C, A this gives the
            // spinner at 0, C at 1 and A at 2.
            m_rows->removeWidget(row);
            m_rows->insertWidget(index++, row);
            row->show();
        }
        // Place the rows now, so the new order holds as soon as the caller has changed it.
        m_rows->activate();
        m_shown = apps;
    }
    // Done outside the comparison because the spinner also depends on the loading flag, not just
    // on the list.
    m_spinnerHolder->setVisible(m_loading && m_shown.isEmpty());
    setChosen(m_chosen);
}

void InstalledAppListView::setChosen(const QSet<QString>& bundleIDs)
{
    // The set is stored whole, including ids with no row at present, so an app that returns after
    // filtering is built with its check in place.
    m_chosen = bundleIDs;
    for (auto it = m_rowById.cbegin(); it != m_rowById.cend(); ++it)
        it.value()->setChosen(m_chosen.contains(it.key()));
}

} // namespace tarnwick
