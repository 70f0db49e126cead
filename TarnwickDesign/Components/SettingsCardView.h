#pragma once

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QWidget>
#include <optional>

namespace tarnwick {

class CardView;
class ThemedLabel;

// A titled card: a header bar with an optional small icon and a one-line title on the card-header
// gradient, and the caller's content under it, on the shared card (its surface, rounded corners,
// hairline border and shadow).
class SettingsCardView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double cornerRadius = 20;
    static constexpr int headerMinimumHeight = 40;

    SettingsCardView(const LocalizedText& title, std::optional<ImageResource> icon, QWidget* content,
        QWidget* parent = nullptr);

    QWidget* header() const { return m_header; }
    ThemedLabel* title() const { return m_title; }
    QRectF cardRect() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    CardView* m_card;
    QWidget* m_header;
    QWidget* m_body;
    ThemedLabel* m_title;
};

} // namespace tarnwick
