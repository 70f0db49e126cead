/*
 * Checks that a provider set on a window is found from its child widget as the very same pointer,
 * and that the lookup gives null while none is set.
 */
#include "TarnwickDesign/Components/AvatarURLEnvironment.h"

#include "TarnwickCore/AvatarURLProvider.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace tarnwick;

TEST(AvatarURLEnvironment, ReadsTheNearestAncestorsProvider)
{
    struct Provider final : AvatarURLProvider
    {
        std::optional<QUrl> avatarURL(const QString&, int) const override { return std::nullopt; }
    } provider;
    QWidget window;
    auto* child = new QWidget(&window);
    EXPECT_EQ(AvatarURLEnvironment::providerFor(child), nullptr);
    AvatarURLEnvironment::set(&window, &provider);
    EXPECT_EQ(AvatarURLEnvironment::providerFor(child), &provider);
}
