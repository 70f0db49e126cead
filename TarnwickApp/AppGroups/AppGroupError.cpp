/*
 * Maps each kind of save error to localized text that addresses the user.
 */
#include "TarnwickApp/AppGroups/AppGroupError.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {

QString AppGroupError::description() const
{
    switch (m_kind) {
    case Kind::invalid:
        return localized(
            "Mac", "appGroups.error.invalid", "Give the group a name, and pick something for it to block.");
    case Kind::nameTaken:
        return localized(
            "Mac", "appGroups.error.nameTaken", "You already have a group with this name. Pick another one.");
    }
    // Reached only if m_kind holds a value outside the two enumerators.
    return {};
}

} // namespace tarnwick
