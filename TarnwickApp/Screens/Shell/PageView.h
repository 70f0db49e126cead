#pragma once

#include "TarnwickApp/Screens/Shell/HeaderView.h"

#include <QWidget>
#include <optional>

namespace tarnwick {

// The frame of every page of the main window: an optional header bar, then the page's content at the
// top leading corner with the page padding, all on the canvas colour. It does not scroll: a page that
// may grow taller than the window brings its own scroll area.
class PageView final : public QWidget
{
    Q_OBJECT
public:
    PageView(std::optional<HeaderView::Content> header, QWidget* content, QWidget* parent = nullptr);

    HeaderView* header() const { return m_header; }
    QWidget* contentArea() const { return m_contentArea; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    HeaderView* m_header = nullptr;
    QWidget* m_contentArea;
};

} // namespace tarnwick
