#pragma once

#include "TarnwickCore/Social/Locker.h"
#include "TarnwickCore/Social/LockerChangeRecords.h"

#include <QCoroTask>
#include <QObject>
#include <functional>

namespace tarnwick {

// Drives the edit-locker popup: the edited texts, whether they can be saved, and a busy flag.
class EditLockerViewModel final : public QObject
{
    Q_OBJECT

public:
    using UpdateAction = std::function<QCoro::Task<>(UpdateLockerDto)>;
    using DeleteAction = std::function<QCoro::Task<>(DeleteLockerDto)>;

    struct State
    {
        QString name;
        QString description;
        bool isLoading = false;
        bool isNameValid = false;
        bool isDescriptionValid = false;
        // Compared with the texts the popup opened with, under canonical equivalence.
        bool hasChanges = false;
        bool canSave = false;

        bool operator==(const State&) const = default;
    };

    EditLockerViewModel(const Locker& locker, UpdateAction updateLocker, DeleteAction deleteLocker,
        QObject* parent = nullptr);

    const State& state() const { return m_state; }
    const QUuid& lockerId() const { return m_lockerId; }

public Q_SLOTS:
    void setName(const QString& name);
    void setDescription(const QString& description);

public:
    // Sends both texts as typed; returns at once when there is nothing valid to save.
    QCoro::Task<> save();
    QCoro::Task<> deleteLocker();

Q_SIGNALS:
    void stateChanged();

private:
    void update(State next);
    void setLoading(bool loading);
    // Runs the request that `send` starts with the loading flag raised; its failure is passed on.
    QCoro::Task<> whileLoading(std::function<QCoro::Task<>()> send);

    UpdateAction m_update;
    DeleteAction m_delete;
    QUuid m_lockerId;
    QString m_initialName;
    QString m_initialDescription;
    State m_state;
};

} // namespace tarnwick
