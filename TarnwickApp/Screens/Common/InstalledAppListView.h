#pragma once

#include "TarnwickApp/AppGroups/GroupApp.h"
#include "TarnwickApp/Screens/Common/InstalledAppListIds.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace tarnwick {

class ChoiceRowView;
class ListKeyboard;
class LoadingSpinner;
class TextInputView;

// The installed apps to choose from: a search field over a scrolling list of rows, each with the app's
// icon, its name and a check while it is chosen; a spinner while the first scan runs. It shows what it
// is given and reports the search and the clicks; what the list holds and what a click does is the
// caller's.
class InstalledAppListView final : public QWidget
{
    Q_OBJECT
public:
    using IconLookUp = std::function<QIcon(const QString& bundleID)>;

    explicit InstalledAppListView(IconLookUp icon, QWidget* parent = nullptr);

    void setSearch(const QString& search);
    // Rows are kept per app and only reordered, so filtering and toggling leave the others alone.
    void setApps(const QList<GroupApp>& apps);
    void setChosen(const QSet<QString>& bundleIDs);
    // The spinner shows while loading and nothing is listed yet.
    void setLoading(bool loading);
    TextInputView* searchField() const { return m_search; }

Q_SIGNALS:
    void searchChanged(const QString& search);
    void toggled(const QString& bundleID, const QString& name);

private:
    IconLookUp m_icon;
    TextInputView* m_search;
    QWidget* m_spinnerHolder;
    QVBoxLayout* m_rows;
    ListKeyboard* m_keys;
    QHash<QString, ChoiceRowView*> m_rowById;
    QList<GroupApp> m_shown;
    QSet<QString> m_chosen;
    bool m_loading = false;
};

} // namespace tarnwick
