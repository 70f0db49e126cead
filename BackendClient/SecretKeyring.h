#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QtPlugin>

namespace tarnwick::backend {

// What the desktop's secret store answered to one operation.
struct SecretAnswer
{
    enum class Outcome
    {
        done,
        notFound,
        failed,
    };
    Outcome outcome = Outcome::failed;
    QByteArray data; // what a read found
    int code = 0; // the store's own code of a failure
    QString failure; // its text; never holds the secret
};

// The entry of the keyring plugin (Plugin/): one secret by service and key in the desktop's secret store.
class SecretKeyring
{
public:
    virtual ~SecretKeyring() = default;
    virtual QCoro::Task<SecretAnswer> read(QString service, QString key) = 0;
    virtual QCoro::Task<SecretAnswer> write(QString service, QString key, QByteArray data) = 0;
    virtual QCoro::Task<SecretAnswer> remove(QString service, QString key) = 0;
};

} // namespace tarnwick::backend

#define TarnwickSecretKeyring_iid "org.tarnwick.SecretKeyring/1"
Q_DECLARE_INTERFACE(tarnwick::backend::SecretKeyring, TarnwickSecretKeyring_iid)
