#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/AppGroups/AppGroupRepository.h"
#include "TarnwickCore/Clock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <exception>

namespace tarnwick {

class AnalyticsHub;

// Owns the app groups while the program runs: loads them (creating the missing built-in groups), keeps
// them in one ordered list, validates, saves and deletes them, and reports each change. Main thread.
class AppGroupService final : public QObject
{
    Q_OBJECT

public:
    AppGroupService(AppGroupRepository& repository, AnalyticsHub& analytics, const Clock& clock,
        QObject* parent = nullptr);
    ~AppGroupService() override;

    // Every stored group: Essentials, Distractions, then the others by creation time.
    const QList<AppGroup>& allGroups() const { return m_allGroups; }
    // The failure of the last load; null after a successful one.
    std::exception_ptr loadingError() const { return m_loadingError; }

    // Reads the groups and stores the missing built-in ones. Never throws; failures go to loadingError.
    void load();

    // Every group but the always-allowed one, in list order.
    QList<AppGroup> groups() const;
    // Essentials and Distractions.
    QList<AppGroup> presetGroups() const;
    // The user's own groups.
    QList<AppGroup> customGroups() const;
    // What a session, schedule or time limit may lock: a built-in group only once it blocks something.
    QList<AppGroup> selectableGroups() const;
    // The stored always-allowed group, or a fresh empty one.
    AppGroup exceptionsGroup() const;

    // Whether the group `excludingGroupId` may not be given `name`.
    bool isNameTaken(const QString& name, const QUuid& excludingGroupId) const;
    // Stores a new or changed group. Throws AppGroupError, or the store's error with nothing changed.
    void save(const AppGroup& group);
    // Deletes the group with the group's id; its schedules and time limits go with it (their services
    // follow groupRemoved), whichever path removed it. Throws the store's error (recordNotFound for a
    // group that is not stored) with nothing changed.
    void remove(const AppGroup& group);

Q_SIGNALS:
    void allGroupsChanged();
    void loadingErrorChanged();
    // A group was stored (`isNew` when it was not in the list before); after allGroupsChanged.
    void groupSaved(const tarnwick::AppGroup& group, bool isNew);
    // The group with this id was deleted; after allGroupsChanged. The schedule and time-limit services
    // delete the group's own on it.
    void groupRemoved(const QUuid& groupId);

private:
    void setLoadingError(std::exception_ptr error);
    void setAllGroups(QList<AppGroup> groups);
    void trackSaved(const AppGroup& group, bool isNew);

    AppGroupRepository& m_repository;
    AnalyticsHub& m_analytics;
    const Clock& m_clock;

    QList<AppGroup> m_allGroups;
    std::exception_ptr m_loadingError;
};

} // namespace tarnwick
