#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <QAbstractButton>

namespace tarnwick {

class ThemeIconView;
class ThemedLabel;

// One page's row in the sidebar: the page's icon on a small canvas-coloured tile and its title, on a
// rounded fill that shows hover and selection. The selected look wins over hovering.
class SidebarRowView final : public QAbstractButton
{
    Q_OBJECT

public:
    SidebarRowView(const PageEntry& item, QWidget* parent = nullptr);

    const AppPage& item() const { return m_item; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool isHovering() const { return m_hovering; }
    // The opacity of the row's fill: 0.17 selected, 0.08 hovered, 0 at rest.
    double fillOpacity() const;
    ThemedLabel* titleLabel() const { return m_title; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
    void applySelection();

    AppPage m_item;
    LocalizedText m_titleText;
    bool m_selected = false;
    bool m_hovering = false;
    QWidget* m_iconTile;
    ThemeIconView* m_icon;
    ThemedLabel* m_title;
};

} // namespace tarnwick
