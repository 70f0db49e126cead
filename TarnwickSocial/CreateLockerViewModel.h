#pragma once

#include "TarnwickCore/Social/Locker.h"
#include "TarnwickCore/Social/LockerChangeRecords.h"

#include <QCoroTask>
#include <QObject>
#include <exception>
#include <functional>
#include <optional>

namespace tarnwick {

// The page of the create-locker popup. Error pages never compare equal, so showing one always redraws.
struct CreateLockerViewPage
{
    enum class Kind
    {
        creation,
        loading,
        summary,
        cantCreate,
        error
    };

    Kind kind = Kind::creation;
    std::optional<Locker> createdLocker; // summary
    std::exception_ptr error; // error

    static CreateLockerViewPage of(Kind kind) { return { kind, std::nullopt, nullptr }; }
    static CreateLockerViewPage summary(Locker locker)
    {
        return { Kind::summary, std::move(locker), nullptr };
    }
    static CreateLockerViewPage failed(std::exception_ptr error)
    {
        return { Kind::error, std::nullopt, std::move(error) };
    }

    bool operator==(const CreateLockerViewPage& other) const;
};

// Drives the create-locker popup: the two texts, their validity, and creating through the given action.
class CreateLockerViewModel final : public QObject
{
    Q_OBJECT

public:
    using CreateAction = std::function<QCoro::Task<Locker>(CreateLockerDto)>;

    struct State
    {
        CreateLockerViewPage currentView;
        QString lockerName;
        QString lockerDescription;
        std::optional<Locker> createdLocker;
        // Name of 3 to 30 and description of 10 to 100 characters, untrimmed.
        bool isFormValid = false;

        bool operator==(const State&) const = default;
    };

    CreateLockerViewModel(bool canCreate, CreateAction createLockerAction, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void setLockerName(const QString& name);
    void setLockerDescription(const QString& description);
    void setCurrentView(const tarnwick::CreateLockerViewPage& page);

public:
    // Sends the texts as typed; a failure shows the error page and is thrown on.
    QCoro::Task<> create();

Q_SIGNALS:
    void stateChanged();

private:
    void update(State next);

    CreateAction m_create;
    State m_state;
};

} // namespace tarnwick
