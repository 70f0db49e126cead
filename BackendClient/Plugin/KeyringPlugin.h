#pragma once

#include "BackendClient/SecretKeyring.h"

#include <QObject>

namespace tarnwick::backend {

// The plugin's entry: the desktop's secret store through QtKeychain (the Secret Service on Linux), never
// with a plain-file fallback.
class KeyringPlugin final : public QObject, public SecretKeyring
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnwickSecretKeyring_iid)
    Q_INTERFACES(tarnwick::backend::SecretKeyring)

public:
    QCoro::Task<SecretAnswer> read(QString service, QString key) override;
    QCoro::Task<SecretAnswer> write(QString service, QString key, QByteArray data) override;
    QCoro::Task<SecretAnswer> remove(QString service, QString key) override;
};

} // namespace tarnwick::backend
