#pragma once

#include "TarnwickCore/Localization.h"

#include <QWidget>

namespace tarnwick {

class ThemedLabel;

// A small one-line label for brand-coloured surfaces, on a translucent tile with a thin border; always
// drawn in the light appearance.
class BrandHeroPillView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double cornerRadius = 10;

    explicit BrandHeroPillView(const LocalizedText& text, QWidget* parent = nullptr);

    ThemedLabel* label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemedLabel* m_label;
};

} // namespace tarnwick
