/*
 * Supplies the texts for the two ways a social change can fall short: refused outright, or an
 * approval that added the member but left the join request. Each accessor tests for refused and
 * treats everything else as approvalIncomplete, so a third kind would need a branch in all of
 * them.
 */
#include "TarnwickCore/Social/SocialChangeError.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {

QString SocialChangeError::id() const
{
    return m_kind == Kind::refused ? QStringLiteral("social_change_refused")
                                   : QStringLiteral("social_approval_incomplete");
}

QString SocialChangeError::title() const
{
    if (m_kind == Kind::refused)
        return localized("Social", "appError.social.refused.title", "Change not made");
    return localized("Social", "appError.social.approvalIncomplete.title", "Request still open");
}

QString SocialChangeError::message() const
{
    if (m_kind == Kind::refused)
        return localized("Social", "appError.social.refused.message",
            "This change was not made. You may not be allowed to make it, or it was already undone.");
    return localized("Social", "appError.social.approvalIncomplete.message",
        "The member was added, but their join request could not be cleared.");
}

QString SocialChangeError::details() const
{
    // The operation appears in this text only; approvalIncomplete stores one too but reports its
    // cause instead. For "update lockers" the result is "No row changed by update lockers".
    if (m_kind == Kind::refused)
        return QStringLiteral("No row changed by ") + m_operation;
    return QStringLiteral("Member added; clearing the join request failed: ") + describeError(m_cause);
}

std::optional<QString> SocialChangeError::recoverySuggestion() const
{
    if (m_kind == Kind::refused)
        return localized("Social", "appError.social.refused.recovery", "Refresh and try again.");
    return localized("Social", "appError.recovery.tryAgain", "Please try again.");
}

} // namespace tarnwick
