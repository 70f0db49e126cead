#pragma once

#include "TarnwickApp/Screens/Shell/ShellViewProviders.h"

#include <QWidget>
#include <functional>
#include <map>

class QScrollArea;

namespace tarnwick {

class AccountButtonView;
class AccountViewModel;
class ListKeyboard;
class PageTable;
class RemoteImageLoader;
class SidebarBackgroundView;
class SidebarRowView;
class ViewManager;

// The left column of the main window: the brand header, the pages grouped under their headings, and
// the account tile at the foot. Only the list scrolls; a click on a row shows that page through the
// navigation state, and the current page's row is drawn as selected.
class SidebarView final : public QWidget
{
    Q_OBJECT

public:
    SidebarView(ViewManager& viewManager, AccountViewModel& accountViewModel, RemoteImageLoader& images,
        const PageTable& pages, QWidget* parent = nullptr);

    // The row of a page, or nullptr when the page has none.
    SidebarRowView* row(const AppPage& page) const;
    // The pages listed, in order.
    std::vector<AppPage> listedPages() const;
    AccountButtonView* accountTile() const { return m_accountTile; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
    void showSelection();

    ViewManager& m_viewManager;
    SidebarBackgroundView* m_background;
    QWidget* m_header;
    QWidget* m_hairline;
    QScrollArea* m_scroll;
    QWidget* m_list;
    ListKeyboard* m_keys = nullptr;
    QWidget* m_tileHolder;
    AccountButtonView* m_accountTile;
    std::map<AppPage, SidebarRowView*> m_rows;
    std::vector<AppPage> m_listed;
    std::vector<QWidget*> m_headings;
};

} // namespace tarnwick
