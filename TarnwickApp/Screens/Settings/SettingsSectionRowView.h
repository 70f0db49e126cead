#pragma once

#include "TarnwickApp/Settings/SettingsPageViewModel.h"

#include <QAbstractButton>

namespace tarnwick {

class ThemedLabel;

// One row of the settings section list: the section's icon on a tile, its title and a one-line
// summary, and a chevron; the selected row sits on the brand gradient.
class SettingsSectionRowView final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SettingsSectionRowView(const SettingsPageViewModel::Row& row, QWidget* parent = nullptr);

    void render(const SettingsPageViewModel::Row& row);
    bool isSelected() const { return m_selected; }
    ThemedLabel* summary() const { return m_summary; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    QWidget* m_tile;
    ThemedLabel* m_title;
    ThemedLabel* m_summary;
    QWidget* m_chevronHolder;
    bool m_selected = false;
};

} // namespace tarnwick
