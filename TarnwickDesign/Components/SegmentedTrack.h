#pragma once

#include "TarnwickDesign/FontStyleToken.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemePadding.h"

#include <QWidget>
#include <optional>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QVariantAnimation;

namespace tarnwick {

// The rounded track of a segmented control: one button per option and, under the selected one, a
// gradient plate that slides to a newly chosen option. The owner keeps the selection; a click only
// reports the option (`optionClicked`). Each option takes focus and is pressed with Space or Enter.
class SegmentedTrack final : public QWidget
{
    Q_OBJECT
public:
    struct Option
    {
        std::optional<ImageResource> icon;
        QString title;
    };
    struct Metrics
    {
        int height;
        PaddingToken rowPadding;
        PaddingToken labelHorizontal;
        PaddingToken labelVertical;
        FontStyleToken textStyle;
        std::optional<double> iconSide; // a fixed icon square; without one the icon follows the text height
    };

    SegmentedTrack(const Metrics& metrics, QWidget* parent = nullptr);

    void setOptions(const std::vector<Option>& options);
    // Marks the option drawn as selected (none when absent or out of range); `animate` slides the plate.
    void setSelectedIndex(std::optional<int> index, bool animate);
    std::optional<int> selectedIndex() const { return m_selected; }
    QAbstractButton* button(int index) const;
    int count() const { return int(m_buttons.size()); }
    // The width the longest option's label and icon take: the least any segment is given.
    int widestOption() const;
    // Where the plate is drawn now (empty when nothing is selected).
    QRectF plateRect() const { return m_plate; }
    const Metrics& metrics() const { return m_metrics; }

Q_SIGNALS:
    void optionClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRectF targetPlate() const;
    void applyTheme();

    Metrics m_metrics;
    QHBoxLayout* m_row;
    std::vector<QAbstractButton*> m_buttons;
    std::optional<int> m_selected;
    QRectF m_plate;
    QVariantAnimation* m_slide;
};

} // namespace tarnwick
