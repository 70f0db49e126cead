#pragma once

#include <QWidget>

namespace tarnwick {

// What fills the main window until the first sign-in state is known: the mascot, the spinner and
// "Loading..." on the brand indigo, edge to edge.
class EntryLoadingView final : public QWidget
{
    Q_OBJECT
public:
    explicit EntryLoadingView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarnwick
