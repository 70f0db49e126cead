/*
 * Decodes a device row in two steps, the row itself and then the design object nested in it.
 */
#include "TarnwickInfrastructure/Backend/RegisteredKeyDtoSupabase.h"

#include "TarnwickCore/Json.h"

namespace tarnwick {

RegisteredKeyDtoSupabase RegisteredKeyDtoSupabase::fromJson(const QJsonObject& json)
{
    const JsonReader row(json, QStringLiteral("RegisteredKeyDtoSupabase"));
    // The second reader has its own label, so a decoding error shows which level was at fault.
    const JsonReader design(row.objectValue(QStringLiteral("product_designs")),
        QStringLiteral("RegisteredKeyDtoSupabase.Design"));
    return RegisteredKeyDtoSupabase { row.uuid(QStringLiteral("id")),
        Design { design.string(QStringLiteral("name")), design.string(QStringLiteral("image_filename")),
            design.string(QStringLiteral("device_type")) } };
}

} // namespace tarnwick
