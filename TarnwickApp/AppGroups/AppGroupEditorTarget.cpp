/*
 * Keeps the open app-group editor as a typed payload in ViewManager's detail, so opening, reading
 * back and closing all go through that one place.
 */
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"

#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

AppGroupEditorTarget AppGroupEditorTarget::open(std::optional<AppGroup> group)
{
    return { QUuid::createUuid(), std::move(group) };
}

QString AppGroupEditorTarget::analyticsName() const
{
    return group ? QStringLiteral("edit_app_group") : QStringLiteral("create_app_group");
}

std::optional<AppGroupEditorTarget> currentAppGroupEditor(const ViewManager& viewManager)
{
    // The pointer is null when the current detail is not an editor target.
    const AppGroupEditorTarget* target = viewManager.currentDetail().get<AppGroupEditorTarget>();
    return target ? std::optional(*target) : std::nullopt;
}

void showAppGroupEditor(ViewManager& viewManager, std::optional<AppGroupEditorTarget> target)
{
    if (!target) {
        viewManager.showDetail({});
        return;
    }
    // The name has to be taken first, because the next statement moves the target away.
    const QString screen = target->analyticsName();
    viewManager.showDetail(SharedPayload::of(std::move(*target)), screen);
}

} // namespace tarnwick
