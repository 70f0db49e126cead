#pragma once

#include "TarnwickApp/Settings/SettingsPageViewModel.h"

#include <QWidget>
#include <functional>
#include <map>

class QBoxLayout;
class QScrollArea;

namespace tarnwick {

class ColumnView;
class SettingsSectionRowView;
class ThemeIconView;
class ThemedLabel;

// The settings page: the list of sections on the left, the chosen section under its header on the
// right. Each section's view comes from its own route, made afresh whenever the section is chosen.
class SettingsPageView final : public QWidget
{
    Q_OBJECT
public:
    using SectionFactory = std::function<QWidget*(QWidget* parent)>;
    using SectionRoutes = std::map<SettingsSection, SectionFactory>;

    static constexpr int listWidth = 260;
    static constexpr int detailMaxWidth = 720;
    static constexpr int dividerInset = 52;
    // Narrower than this, the list of sections stands above the section rather than beside it.
    static constexpr int stackedBelow = 640;

    SettingsPageView(SettingsPageViewModel& viewModel, SectionRoutes sections, QWidget* parent = nullptr);

    void render(const SettingsPageViewModel::State& state);
    // The section view on screen (nullptr for a section without a route).
    QWidget* sectionView() const { return m_sectionView; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setStacked(bool stacked);
    void showSection(SettingsSection section);
    void applyTheme();

    SettingsPageViewModel& m_viewModel;
    SectionRoutes m_sections;
    std::map<SettingsSection, SettingsSectionRowView*> m_rows;
    QWidget* m_list;
    QScrollArea* m_scroll;
    QBoxLayout* m_holderLayout;
    bool m_stacked = false;
    ColumnView* m_detail;
    QWidget* m_headerIconHolder;
    ThemedLabel* m_title;
    ThemedLabel* m_blurb;
    QWidget* m_sectionView = nullptr;
    std::optional<SettingsSection> m_shownSection;
};

} // namespace tarnwick
