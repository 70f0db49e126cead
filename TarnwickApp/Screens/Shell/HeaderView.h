#pragma once

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QWidget>

namespace tarnwick {

class ThemedLabel;

// A page's header bar: its icon, title and subtitle on a raised bar 64 points high with a hairline at
// its foot. Its shadow is drawn by the page it sits on, over the page's content.
class HeaderView final : public QWidget
{
    Q_OBJECT
public:
    struct Content
    {
        LocalizedText title;
        LocalizedText subtitle;
        ImageResource icon;
    };

    static constexpr int barHeight = 64;

    explicit HeaderView(const Content& content, QWidget* parent = nullptr);

    ThemedLabel* title() const { return m_title; }
    ThemedLabel* subtitle() const { return m_subtitle; }
    // Room kept free at the trailing end for a control floating over the bar; the texts are cut short
    // before it.
    void setTrailingReserve(int width);
    int trailingReserve() const { return m_trailingReserve; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    ThemedLabel* m_title;
    ThemedLabel* m_subtitle;
    int m_trailingReserve = 0;
};

} // namespace tarnwick
