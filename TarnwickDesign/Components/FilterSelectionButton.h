#pragma once

#include <QAbstractButton>

namespace tarnwick {

// A chip of a filter row: a capsule 24 points high with its label on one line, never truncated; the
// selected chip is filled with the filter gradient.
class FilterSelectionButton final : public QAbstractButton
{
    Q_OBJECT
public:
    FilterSelectionButton(const QString& name, bool isSelected, QWidget* parent = nullptr);

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int chipHeight = 24;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override { } // the row decides what is selected

private:
    QMarginsF shadowRoom() const;
};

} // namespace tarnwick
