#pragma once

#include "TarnwickDesign/Components/ItemListLayout.h"

#include <QRectF>
#include <optional>
#include <vector>

namespace tarnwick {

// Views left to right at their own sizes, starting a new row when the next one does not fit; rows are
// aligned at their top and to the left. A view wider than the whole width gets a row of its own and is
// never shrunk.
class WrapLayout final : public ItemListLayout
{
public:
    struct Row
    {
        std::vector<std::size_t> indices;
        double width = 0;
        double height = 0;
        bool operator==(const Row&) const = default;
    };

    // The rows for a width (none: unlimited, one row).
    static std::vector<Row> rows(
        std::optional<double> maxWidth, const std::vector<QSizeF>& sizes, double spacing);
    static QSizeF measure(std::optional<double> width, const std::vector<QSizeF>& sizes, double spacing);
    static std::vector<QRectF> place(const QRectF& bounds, const std::vector<QSizeF>& sizes, double spacing);

    explicit WrapLayout(double spacing, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<QSizeF> sizes() const;

    double m_spacing;
};

} // namespace tarnwick
