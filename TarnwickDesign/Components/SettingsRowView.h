#pragma once

#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QWidget>
#include <optional>

namespace tarnwick {

class RowView;

// One row of a settings card: a title and an optional subtitle on the leading side, the caller's
// control on the trailing side (never closer than 8 points), and an optional hairline along its foot.
// Too narrow for the control beside the texts, it goes under them.
class SettingsRowView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int verticalPadding = 11;
    static constexpr int leastGap = 8;
    // The least width the texts keep beside the control.
    static constexpr int leastTextWidth = 160;

    SettingsRowView(ThemedLabel::Text title, std::optional<ThemedLabel::Text> subtitle, bool showsDivider,
        QWidget* trailing = nullptr, QWidget* parent = nullptr);

    bool showsDivider() const { return m_showsDivider; }
    void setShowsDivider(bool shows);
    // Another subtitle, for a row made with one.
    void setSubtitle(ThemedLabel::Text subtitle);
    bool isStacked() const { return m_stacked; }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int trailingWidth() const;
    void setStacked(bool stacked);

    bool m_showsDivider;
    ThemedLabel* m_subtitle = nullptr;
    QWidget* m_texts;
    QWidget* m_trailing;
    RowView* m_row;
    bool m_stacked = false;
};

} // namespace tarnwick
