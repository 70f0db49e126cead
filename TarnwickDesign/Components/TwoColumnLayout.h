#pragma once

#include "TarnwickDesign/Components/ItemListLayout.h"

#include <QRectF>
#include <functional>
#include <optional>
#include <vector>

namespace tarnwick {

// Three views as two columns side by side when the width allows (the first on the left, the third on
// the right, the middle one given no room), otherwise every view stacked in one column. Any count other
// than three is always one column.
class TwoColumnLayout final : public ItemListLayout
{
public:
    struct Parameters
    {
        double twoColumnWidth = 0; // the least width that takes two columns
        double columnSpacing = 0;
        double rowSpacing = 0;
    };
    // A view's height when given a width.
    using HeightForWidth = std::function<double(double width)>;

    static bool usesTwoColumns(double width, std::size_t count, const Parameters& parameters);
    // The size for a proposed width (none: the two-column width).
    static QSizeF measure(
        std::optional<double> width, const std::vector<HeightForWidth>& items, const Parameters& parameters);
    // Each view's frame in `bounds`; the hidden middle view gets an empty frame at the top-left corner.
    static std::vector<QRectF> place(
        const QRectF& bounds, const std::vector<HeightForWidth>& items, const Parameters& parameters);

    explicit TwoColumnLayout(const Parameters& parameters, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<HeightForWidth> measures() const;

    Parameters m_parameters;
};

} // namespace tarnwick
