#pragma once

#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QWidget>
#include <optional>

namespace tarnwick {

// One row of a settings card: a title and an optional subtitle on the leading side, the caller's
// control on the trailing side (never closer than 8 points), and an optional hairline along its foot.
class SettingsRowView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int verticalPadding = 11;
    static constexpr int leastGap = 8;

    SettingsRowView(ThemedLabel::Text title, std::optional<ThemedLabel::Text> subtitle, bool showsDivider,
        QWidget* trailing = nullptr, QWidget* parent = nullptr);

    bool showsDivider() const { return m_showsDivider; }
    void setShowsDivider(bool shows);
    // Another subtitle, for a row made with one.
    void setSubtitle(ThemedLabel::Text subtitle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_showsDivider;
    ThemedLabel* m_subtitle = nullptr;
};

} // namespace tarnwick
