#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"

#include <QAbstractButton>
#include <QIcon>
#include <functional>

namespace tarnwick {

class ThemedLabel;

// The selectable row of one app group, in the start popup and the schedule and time-limit editors: the
// group's picture (see AppGroupIconTile), the group's name, a one-line summary of what it locks and a
// selection mark. It never selects itself: `clicked` tells its owner, which sets `isSelected`.
class AppGroupOptionView final : public QAbstractButton
{
    Q_OBJECT
public:
    using IconProvider = std::function<QIcon(const QString& bundleID)>;

    static constexpr double cornerRadius = 14;

    // `iconFor` gives the icon of an app by its bundle identifier.
    AppGroupOptionView(
        const AppGroup& group, bool isSelected, const IconProvider& iconFor, QWidget* parent = nullptr);

    const AppGroup& group() const { return m_group; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovering() const { return m_hovering; }
    ThemedLabel* nameLabel() const { return m_name; }
    ThemedLabel* summaryLabel() const { return m_summary; }
    // The app icons drawn (none for a group without apps: the lock shows instead).
    int iconCount() const { return m_iconCount; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    AppGroup m_group;
    bool m_selected;
    bool m_hovering = false;
    int m_iconCount = 0;
    ThemedLabel* m_name = nullptr;
    ThemedLabel* m_summary = nullptr;
    QWidget* m_mark = nullptr;
};

} // namespace tarnwick
