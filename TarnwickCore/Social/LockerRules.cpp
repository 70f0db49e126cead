/*
 * Checks locker names and descriptions against inclusive length limits counted in graphemes: a
 * name of 3 or 30 passes, one of 2 or 31 fails.
 */
#include "TarnwickCore/Social/LockerRules.h"

#include "TarnwickCore/Graphemes.h"

namespace tarnwick::LockerRules {

bool isValidName(const QString& name)
{
    const int length = graphemeCount(name);
    return length >= nameMinLength && length <= nameMaxLength;
}

bool isValidDescription(const QString& description)
{
    const int length = graphemeCount(description);
    return length >= descriptionMinLength && length <= descriptionMaxLength;
}

} // namespace tarnwick::LockerRules
