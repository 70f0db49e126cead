/*
 * Gives each opening of the editor a fresh UUID, so opening the same group twice yields different
 * ids, and picks the screen name by whether a group is present.
 */
#include "Tarnwick_Mac/Shell/AppGroupEditorTarget.h"

namespace tarnwick {

AppGroupEditorTarget AppGroupEditorTarget::open(std::optional<AppGroup> group)
{
    return { QUuid::createUuid(), std::move(group) };
}

QString AppGroupEditorTarget::analyticsName() const
{
    return group ? QStringLiteral("edit_app_group") : QStringLiteral("create_app_group");
}

} // namespace tarnwick
