#include "TarnwickDesign/Components/FitScrollArea.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace tarnwick {
namespace {

// The least height the area gives itself when its content is taller: enough to show that it scrolls.
constexpr int kLeastHeight = 120;
// What shows around a control the keyboard moved to: its focus ring and a little of what is next.
constexpr int kFocusRoom = 16;

} // namespace

FitScrollArea::FitScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(content->sizePolicy());
    // Placed by hand: a resizable area hands the content the viewport's height whenever its minimum
    // fits, squashing what asked for more.
    setWidgetResizable(false);
    // Taking the content fills its background with the window's colour; it keeps its own choice.
    const bool fills = content->autoFillBackground();
    setWidget(content);
    content->setAutoFillBackground(fills);
    content->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The content itself takes the focus when its popup opens: that moves nothing.
        if (now && widget() && now != widget() && widget()->isAncestorOf(now))
            ensureWidgetVisible(now, kFocusRoom, kFocusRoom);
    });
}

int FitScrollArea::contentHeight(int width) const
{
    const QWidget* content = widget();
    const int least = std::max(content->minimumHeight(), content->minimumSizeHint().height());
    const int wanted
        = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    return std::clamp(std::max(wanted, least), 0, content->maximumHeight());
}

// The least width the content takes: its own minimum where it set one (a fixed width), else its hint's.
int FitScrollArea::leastWidth() const
{
    const QWidget* content = widget();
    return content->minimumWidth() > 0 ? content->minimumWidth() : content->minimumSizeHint().width();
}

QSize FitScrollArea::sizeHint() const
{
    const QWidget* content = widget();
    const int width = std::clamp(content->sizeHint().width(), leastWidth(), content->maximumWidth());
    return { width, contentHeight(width) };
}

QSize FitScrollArea::minimumSizeHint() const
{
    return { leastWidth(), std::min(sizeHint().height(), kLeastHeight) };
}

bool FitScrollArea::hasHeightForWidth() const
{
    return widget()->hasHeightForWidth();
}

int FitScrollArea::heightForWidth(int width) const
{
    return contentHeight(width);
}

void FitScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeContent();
}

bool FitScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeContent();
    }
    return QScrollArea::eventFilter(watched, event);
}

void FitScrollArea::placeContent()
{
    QWidget* content = widget();
    const int width
        = std::clamp(viewport()->width(), leastWidth(), std::max(leastWidth(), content->maximumWidth()));
    const QSize size(width, std::max(viewport()->height(), contentHeight(width)));
    if (content->size() != size)
        content->resize(size);
}

} // namespace tarnwick
