#pragma once

#include "TarnwickApp/Shell/AccountSnapshot.h"

#include <QObject>

namespace tarnwick {

// Where the account tile reads the account from. The composition root binds it to the account
// service; tests use a fake.
class AccountSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AccountSource() override;

    virtual AccountSnapshot account() const = 0;

Q_SIGNALS:
    // Emitted after any change of `account()`.
    void accountChanged();
};

} // namespace tarnwick
