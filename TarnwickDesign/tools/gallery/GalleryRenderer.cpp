#include "GalleryRenderer.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

namespace tarnwick {
namespace {

constexpr int kFramePadding = 16;

class Frame final : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.bg.canvas)));
    }
};

} // namespace

QString galleryFileName(const GalleryEntry& entry, ColourScheme scheme)
{
    return entry.name
        + (scheme == ColourScheme::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
}

QImage renderGalleryEntry(const GalleryEntry& entry, const GalleryContext& context, ColourScheme scheme,
    const std::function<void(QWidget& content)>& inspect)
{
    const AppLanguage previous = currentLanguage();
    setCurrentLanguage(entry.language.value_or(AppLanguage::en));
    QApplication::processEvents();
    Frame frame;
    ThemeEnvironment::forceColourScheme(&frame, scheme);
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(kFramePadding, kFramePadding, kFramePadding, kFramePadding);
    // The frame is sized by hand below; a constrained window makes the offscreen platform complain.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    QWidget* content = entry.build(context);
    content->setParent(&frame);
    layout->addWidget(content);
    frame.setAttribute(Qt::WA_DontShowOnScreen);
    frame.show();
    QApplication::setActiveWindow(&frame);
    // Content that reads its data when it comes on screen (a count, a list) answers from the event loop
    // and rebuilds itself: let it settle before it is measured, or the picture is an empty stub.
    for (int pass = 0; pass < 4; ++pass)
        QApplication::processEvents();
    layout->activate();
    // A width of 0 takes the hint's width; a height of 0 the height the content needs at that width.
    const QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint());
    const int width = entry.size.width() > 0 ? entry.size.width() : hint.width();
    int height = entry.size.height();
    if (height <= 0)
        height = content->hasHeightForWidth() ? std::max(hint.height(), content->heightForWidth(width))
                                              : hint.height();
    frame.resize(QSize(width, height) + QSize(2 * kFramePadding, 2 * kFramePadding));
    // States a still picture cannot reach by itself: the pointer over a control, the keyboard's focus.
    // Activating the window gives the first control the focus; no picture should show that by chance.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    const auto children = frame.findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->property("galleryHover").toBool()) {
            const QPointF centre = QRectF(child->rect()).center();
            QEnterEvent enter(centre, child->mapTo(&frame, centre), child->mapToGlobal(centre));
            QApplication::sendEvent(child, &enter);
        }
        if (child->property("galleryFocus").toBool())
            child->setFocus(Qt::TabFocusReason);
    }
    QApplication::processEvents();
    layout->activate();
    if (inspect)
        inspect(*content);
    QImage image = frame.grab().toImage();
    frame.hide();
    setCurrentLanguage(previous);
    return image;
}

} // namespace tarnwick
