#pragma once

#include "TarnwickCore/Clock.h"
#include "TarnwickInfrastructure/Store/StoreRepository.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <optional>
#include <utility>

namespace tarnwick {

// Writes `document` into a new owner-only file "<entityName>-unreadable-<time>.json" in `folder`, or
// beside the store file when `folder` is empty, and returns its path. Throws
// PersistenceError::saveFailed naming the `documentName` document (never the path) when it cannot.
QString setAsideUnreadableDocument(const StoreContext& store, const Clock& clock, const QString& folder,
    const char* entityName, const QString& documentName, const QByteArray& document);

// One JSON document kept whole in the single row of `Entity`, whose `id`, `stateJSON` and `updatedAt`
// it fills. It neither reads nor writes the document's contents: the store that owns the document
// does. Main thread only.
template <typename Entity> class SingleDocumentRepository final : public StoreRepository
{
public:
    // `documentName` is what the errors call the document ("berry-bush" document); `asideFolder`, when
    // given, is where documents set aside go instead of beside the store file.
    SingleDocumentRepository(PersistenceService& persistenceService, const Clock& clock, QString documentName,
        QString asideFolder = {})
        : StoreRepository(persistenceService)
        , m_clock(clock)
        , m_documentName(std::move(documentName))
        , m_asideFolder(std::move(asideFolder))
    { }

    // The stored row, or nothing when there is none yet.
    std::optional<Entity> fetchRow()
    {
        FetchRequest request;
        request.limit = 1;
        auto rows = context().template fetch<Entity>(request);
        if (rows.empty())
            return std::nullopt;
        return std::move(rows.front());
    }

    // Writes the whole document into the one row, keeping the stored row's id.
    void saveDocument(QByteArray document)
    {
        const std::optional<Entity> stored = fetchRow();
        Entity row;
        row.id = stored && stored->id ? *stored->id : QUuid::createUuid();
        row.stateJSON = std::move(document);
        row.updatedAt = m_clock.now();
        // Replaced whole in one transaction: the table never holds a second row, and a stored row that
        // lacks its id is replaced too.
        StoreContext& store = context();
        store.template deleteAll<Entity>();
        store.insert(row);
        StoreRepository::save();
    }

    // Keeps a stored document that cannot be read where the user can recover it; returns where.
    QString setAside(const QByteArray& document) const
    {
        return setAsideUnreadableDocument(
            context(), m_clock, m_asideFolder, Entity::entityName, m_documentName, document);
    }

private:
    const Clock& m_clock;
    QString m_documentName;
    QString m_asideFolder;
};

} // namespace tarnwick
