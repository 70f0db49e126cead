#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace tarnwick {

// A row of what a group already holds: the caller's label and a remove button (tooltip "Remove") on a
// raised rounded plate. `removeRequested` is the remove button's action.
class ChosenRowView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double cornerRadius = 16;
    static constexpr int leastGap = 8;

    explicit ChosenRowView(QWidget* label, QWidget* parent = nullptr);

    QAbstractButton* removeButton() const { return m_remove; }

Q_SIGNALS:
    void removeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyTheme();

    QAbstractButton* m_remove;
};

} // namespace tarnwick
