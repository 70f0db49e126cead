#pragma once

#include "TarnwickCore/AppGroupBlockingType.h"
#include "TarnwickCore/ItemCategory.h"
#include "TarnwickCore/SessionActivityCategory.h"

#include <QDateTime>
#include <optional>
#include <variant>

namespace tarnwick {

// The apps an app-lock session of another user covered.
struct SocialSessionAppLockData
{
    int appCount = 0;
    AppGroupBlockingType blockType = AppGroupBlockingType::block;

    bool operator==(const SocialSessionAppLockData&) const = default;
};

// The kind of another user's session: an app lock (with its apps when the backend gave both values)
// or an ordinary session.
class SocialSessionType
{
public:
    static SocialSessionType appLock(std::optional<SocialSessionAppLockData> data = std::nullopt)
    {
        return SocialSessionType(true, data);
    }
    static SocialSessionType tarnwick() { return SocialSessionType(false, std::nullopt); }

    bool isAppLock() const { return m_appLock; }
    const std::optional<SocialSessionAppLockData>& data() const { return m_data; }

    bool operator==(const SocialSessionType&) const = default;

private:
    SocialSessionType(bool appLock, std::optional<SocialSessionAppLockData> data)
        : m_appLock(appLock)
        , m_data(data)
    { }
    bool m_appLock;
    std::optional<SocialSessionAppLockData> m_data;
};

// One recent session of a friend or locker member: running or finished.
class SocialSessionEntry
{
public:
    struct ActiveState
    {
        QDateTime startTime;
        std::optional<int> goalMinutes;
        SocialSessionType sessionType = SocialSessionType::tarnwick();

        bool isOpenEnded() const { return !goalMinutes.has_value(); }
        // The start plus the goal; far in the future for an open-ended session.
        QDateTime goalEndTime() const;
        bool isGoalReached(const QDateTime& now) const;
        bool hasPassedGoal(const QDateTime& now) const { return isGoalReached(now); }

        bool operator==(const ActiveState&) const = default;
    };

    struct CompletedState
    {
        QDateTime startTime;
        QDateTime endTime;
        std::optional<int> goalMinutes;

        bool isOpenEnded() const { return !goalMinutes.has_value(); }
        // Whole minutes from start to end, truncated toward zero.
        qint64 durationMinutes() const;
        bool isGoalReached() const;

        bool operator==(const CompletedState&) const = default;
    };

    using State = std::variant<ActiveState, CompletedState>;

    SocialSessionEntry(QDateTime startTime, std::optional<QDateTime> endTime, std::optional<int> goalMinutes,
        SocialSessionType sessionType, ItemCategory itemCategory,
        std::optional<SessionActivityCategory> activityCategory);

    const State& sessionState() const { return m_state; }
    const SocialSessionType& sessionType() const { return m_sessionType; }
    ItemCategory itemCategory() const { return m_itemCategory; }
    const std::optional<SessionActivityCategory>& activityCategory() const { return m_activityCategory; }

    bool isActive() const { return std::holds_alternative<ActiveState>(m_state); }
    const ActiveState* active() const { return std::get_if<ActiveState>(&m_state); }
    const CompletedState* completed() const { return std::get_if<CompletedState>(&m_state); }
    QDateTime startTime() const;
    // A finished session of less than five minutes (also one that ends before it starts).
    bool isTooShortToShow() const;

    bool operator==(const SocialSessionEntry&) const = default;

private:
    State m_state;
    SocialSessionType m_sessionType;
    ItemCategory m_itemCategory;
    std::optional<SessionActivityCategory> m_activityCategory;
};

// The entries worth showing, in their order: finished sessions under five minutes left out.
std::vector<SocialSessionEntry> visibleSessions(const std::vector<SocialSessionEntry>& history);
// Of the visible entries, the one that started last; the earlier one in the list wins a tie.
std::optional<SocialSessionEntry> latestSession(const std::vector<SocialSessionEntry>& history);

} // namespace tarnwick
