#include "GalleryRenderer.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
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

QString shownText(const QWidget* widget)
{
    if (const auto* themed = qobject_cast<const ThemedLabel*>(widget))
        return themed->fullText();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* input = qobject_cast<const QLineEdit*>(widget))
        return input->placeholderText();
    return {};
}

QString pathOf(const QWidget* widget, const QWidget* top)
{
    QStringList parts;
    // No sibling numbers: a view that rebuilds part of itself keeps the old children until they are
    // deleted from the event loop.
    for (const QWidget* w = widget; w && w != top; w = w->parentWidget())
        parts.prepend(QString::fromLatin1(w->metaObject()->className()) + u'#' + w->objectName());
    return parts.join(u'/');
}

void settle()
{
    // A change of language reaches the widgets through the application and then each window.
    for (int pass = 0; pass < 4; ++pass)
        QApplication::processEvents();
}

} // namespace

QStringList galleryEntryTexts(
    const GalleryEntry& entry, const GalleryContext& context, AppLanguage built, AppLanguage shown)
{
    const AppLanguage previous = currentLanguage();
    setCurrentLanguage(built);
    settle();
    Frame frame;
    auto* layout = new QVBoxLayout(&frame);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    QWidget* content = entry.build(context);
    content->setParent(&frame);
    layout->addWidget(content);
    frame.setAttribute(Qt::WA_DontShowOnScreen);
    frame.show();
    settle();
    const QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint());
    frame.resize(entry.size.isEmpty() ? hint : entry.size);
    settle();
    setCurrentLanguage(shown);
    settle();
    QStringList texts;
    const auto widgets = frame.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (!widget->isVisibleTo(&frame))
            continue;
        const QString text = shownText(widget);
        if (!text.isEmpty())
            texts.append(pathOf(widget, &frame) + QStringLiteral(": ") + text);
    }
    frame.hide();
    setCurrentLanguage(previous);
    settle();
    texts.sort();
    return texts;
}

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
    // The picture is of where things come to rest, not of a transition on its way.
    Motion::finishAll(&frame);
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
