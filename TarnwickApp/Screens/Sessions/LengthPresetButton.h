#pragma once

#include <QAbstractButton>

namespace tarnwick {

// One preset length as a capsule chip: brand gradient when selected, raised surface otherwise.
class LengthPresetButton final : public QAbstractButton
{
    Q_OBJECT
public:
    LengthPresetButton(int minutes, bool isSelected, QWidget* parent = nullptr);

    int minutes() const { return m_minutes; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
    void retranslate();

    int m_minutes;
    bool m_selected;
};

} // namespace tarnwick
