// Every page and popup laid out in the smallest main window, in English and Spanish: nothing may be
// wider than the window or cut off at its foot (scrolling is fine, sideways only where a widget says it
// scrolls sideways), and no control may be squashed below the size it asks for.
#include "Gallery/GalleryWorld.h"
#include "GalleryRegistry.h"
#include "GalleryRenderer.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace tarnwick {
void registerAllGalleryEntries(GalleryRegistry& registry);

namespace {

QString pathOf(const QWidget* widget, const QWidget* root)
{
    QStringList names;
    for (const QWidget* w = widget; w && w != root; w = w->parentWidget())
        names.prepend(
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(QLatin1Char('/'));
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The scroll area whose viewport `parent` is, if it is one.
const QAbstractScrollArea* scrollAreaOf(const QWidget* parent)
{
    const auto* area = parent ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent ? area : nullptr;
}

// The innermost widget in `content` whose least width is more than `room`: what makes it scroll sideways.
QString widestInside(const QWidget* content, int room)
{
    const QWidget* widest = content;
    for (const QWidget* child : content->findChildren<QWidget*>())
        if (child->isVisibleTo(content) && child->minimumSizeHint().width() > room
            && widest->isAncestorOf(child))
            widest = child;
    return QStringLiteral("%1 (at least %2)")
        .arg(pathOf(widest, content))
        .arg(widest->minimumSizeHint().width());
}

QStringList layoutFaults(const QWidget& root)
{
    constexpr int slack = 1;
    QStringList faults;
    const auto widgets = root.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (!widget->isVisibleTo(&root) || widget->isWindow())
            continue;
        const QWidget* parent = widget->parentWidget();
        const QString path = pathOf(widget, &root);
        if (const QAbstractScrollArea* area = scrollAreaOf(parent)) {
            if (area->horizontalScrollBar()->maximum() > 0 && !area->property("scrollsSideways").toBool())
                faults << QStringLiteral("%1 scrolls sideways by %2, for %3")
                              .arg(pathOf(area, &root))
                              .arg(area->horizontalScrollBar()->maximum())
                              .arg(widestInside(widget, parent->width()));
        } else if (parent && !qobject_cast<const QAbstractScrollArea*>(parent)) {
            const QRect inside = widget->geometry();
            if (inside.left() < -slack || inside.right() > parent->width() - 1 + slack)
                faults << QStringLiteral("%1 is cut off at the side (%2 to %3 in %4)")
                              .arg(path)
                              .arg(inside.left())
                              .arg(inside.right() + 1)
                              .arg(parent->width());
            if (inside.bottom() > parent->height() - 1 + slack)
                faults << QStringLiteral("%1 is cut off at the foot (%2 in %3)")
                              .arg(path)
                              .arg(inside.bottom() + 1)
                              .arg(parent->height());
        }
        // What the widget asks for: a button that may not shrink its size hint, anything else its least
        // size. Text that wraps needs less height at the width it was given than at its narrowest.
        const QSizePolicy policy = widget->sizePolicy();
        if (policy.horizontalPolicy() == QSizePolicy::Ignored)
            continue;
        // A least size set on the widget counts over its hint, as it does for its layout.
        QSize wanted = widget->minimumSizeHint();
        if (widget->minimumWidth() > 0)
            wanted.setWidth(widget->minimumWidth());
        if (widget->minimumHeight() > 0)
            wanted.setHeight(widget->minimumHeight());
        if (qobject_cast<const QAbstractButton*>(widget)) {
            const QSize hint = widget->sizeHint();
            if (!(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag))
                wanted.setWidth(hint.width());
            if (!(policy.verticalPolicy() & QSizePolicy::ShrinkFlag))
                wanted.setHeight(hint.height());
        }
        if (!wanted.isValid())
            continue;
        if (const int height = widget->hasHeightForWidth() ? widget->heightForWidth(widget->width()) : -1;
            height > 0)
            wanted.setHeight(std::min(height, wanted.height()));
        if (widget->width() < wanted.width() - slack || widget->height() < wanted.height() - slack)
            faults << QStringLiteral("%1 is squashed to %2, below the %3 it asks for")
                          .arg(path, sizeText(widget->size()), sizeText(wanted));
    }
    return faults;
}

class SmallWindow : public ::testing::Test
{
protected:
    GalleryWorld world;
    const GalleryContext& context = world.context;
};

TEST_F(SmallWindow, EveryPageAndPopupFitsTheSmallestWindow)
{
    GalleryRegistry registry;
    registerAllGalleryEntries(registry);
    int checked = 0;
    for (const GalleryEntry& entry : registry.entries()) {
        if (!entry.name.contains(QLatin1String("-window-small")))
            continue;
        ++checked;
        QStringList faults;
        renderGalleryEntry(entry, context, ColourScheme::light,
            [&faults](QWidget& content) { faults = layoutFaults(content); });
        EXPECT_TRUE(faults.isEmpty())
            << qPrintable(entry.name) << ":\n  " << qPrintable(faults.join(QStringLiteral("\n  ")));
    }
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace tarnwick
