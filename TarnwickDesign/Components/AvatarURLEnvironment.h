#pragma once

class QWidget;

namespace tarnwick {

class AvatarURLProvider;

// Hands the provider of avatar addresses down the widget tree: set it on a window, read it from any
// widget below. The provider must outlive the widgets it is set on.
namespace AvatarURLEnvironment {

void set(QWidget* widget, const AvatarURLProvider* provider);
// The provider of the nearest ancestor (or the widget itself) that has one; nothing where none is set.
const AvatarURLProvider* providerFor(const QWidget* widget);

} // namespace AvatarURLEnvironment
} // namespace tarnwick
