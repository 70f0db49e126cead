#pragma once

#include "TarnwickDesign/Components/DividerVariant.h"

#include <QWidget>

namespace tarnwick {

// A one-point rule across the width offered; it never grows taller.
class DividerView final : public QWidget
{
    Q_OBJECT
public:
    explicit DividerView(DividerVariant variant = DividerVariant::regular, QWidget* parent = nullptr);
    DividerVariant variant() const { return m_variant; }
    QSize sizeHint() const override { return { 1, 1 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DividerVariant m_variant;
};

} // namespace tarnwick
