#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

namespace tarnwick {

// One row of "registerable_devices" with its product design embedded under "product_designs".
struct RegisteredKeyDtoSupabase
{
    struct Design
    {
        QString name;
        QString imageFilename;
        QString deviceType;
    };

    QUuid id;
    Design design;

    // Every key is required and none may be null. Raises AppDecodingError.
    static RegisteredKeyDtoSupabase fromJson(const QJsonObject& json);
};

} // namespace tarnwick
