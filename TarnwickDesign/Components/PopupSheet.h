#pragma once

#include <QWidget>

namespace tarnwick {

// The surface a popup is drawn on: the sheet gradient, top to bottom, on a rounded card. It holds one
// content widget, which scrolls when the sheet gets less height than it asks for, and keeps the
// keyboard focus among that content's controls: Tab and Backtab wrap around instead of leaving it.
class PopupSheet final : public QWidget
{
    Q_OBJECT
public:
    explicit PopupSheet(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* m_content;
};

} // namespace tarnwick
