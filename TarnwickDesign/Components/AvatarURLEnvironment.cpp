/*
 * Keeps the provider's address as a dynamic property on a widget and finds it by walking up the
 * parents, without taking ownership.
 */
#include "TarnwickDesign/Components/AvatarURLEnvironment.h"

#include <QVariant>
#include <QWidget>

namespace tarnwick::AvatarURLEnvironment {
namespace {

const char* const kProperty = "tarnwickAvatarURLProvider";

} // namespace

void set(QWidget* widget, const AvatarURLProvider* provider)
{
    widget->setProperty(kProperty, QVariant::fromValue(quintptr(provider)));
}

const AvatarURLProvider* providerFor(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kProperty);
        // A stored null address is still a valid variant, so it ends the search and hides a
        // provider set higher up.
        if (value.isValid())
            return reinterpret_cast<const AvatarURLProvider*>(value.value<quintptr>());
    }
    return nullptr;
}

} // namespace tarnwick::AvatarURLEnvironment
