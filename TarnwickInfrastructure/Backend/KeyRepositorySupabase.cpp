/*
 * Lists the current user's registered NFC cards, oldest first, by joining device rows to their
 * product designs. The decoded rows are filtered by device type and given a picture address built
 * from the design's file name; no picture is downloaded here.
 */
#include "TarnwickInfrastructure/Backend/KeyRepositorySupabase.h"

#include "TarnwickInfrastructure/Backend/RegisteredKeyDtoSupabase.h"
#include "TarnwickInfrastructure/Backend/SupabaseRows.h"

namespace tarnwick {

KeyRepositorySupabase::KeyRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase)
    : SupabaseRepository(std::move(supabase))
{ }

QCoro::Task<std::vector<RegisteredKey>> KeyRepositorySupabase::fetchKeys()
{
    const QUuid userId = currentUserId();
    backend::BackendClient& client = supabase();
    const backend::StorageClient storage = client.storage();
    const auto query
        = client.from(QStringLiteral("registerable_devices"))
              .select(QStringLiteral("id, product_designs!registerable_devices_product_design_id_fkey(name, "
                                     "image_filename, device_type)"))
              .eq(QStringLiteral("user_id"), userId)
              .order(QStringLiteral("registered_at"),
                  backend::OrderOptions { .ascending = true, .nullsFirst = false });
    const backend::PostgrestResponse response = co_await query.execute();
    const auto rows
        = decodeRows<RegisteredKeyDtoSupabase>(response.json(), QStringLiteral("RegisteredKeyDtoSupabase"));
    std::vector<RegisteredKey> keys;
    for (const RegisteredKeyDtoSupabase& row : rows) {
        // The filter runs after decoding, so rows of other device types are decoded too. The match
        // is exact, letter case included.
        if (row.design.deviceType != u"nfc_card")
            continue;
        // A file name "blue.png" gives the path "product_designs/v1/blue.png" inside the bucket.
        keys.push_back(RegisteredKey { row.id, row.design.name,
            storage.publicUrl(QStringLiteral("app-content"),
                QStringLiteral("product_designs/v1/") + row.design.imageFilename) });
    }
    co_return keys;
}

} // namespace tarnwick
