#include "Tarnwick_Mac/Garden/BerryRepositoryCD.h"

#include "TarnwickCore/Clock.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace tarnwick {
namespace {

[[noreturn]] void failToSetAside(const QString& why)
{
    // The message names no path: paths hold the user's name.
    throw PersistenceError::saveFailed(std::make_exception_ptr(
        UnexpectedError(QStringLiteral("BerryBushSetAside"), QStringLiteral("BerryBush"), 0,
            QStringLiteral("The unreadable berry-bush document could not be kept aside: ") + why)));
}

} // namespace

BerryRepositoryCD::BerryRepositoryCD(
    PersistenceService& persistenceService, const Clock& clock, QString asideFolder)
    : CoreDataRepository(persistenceService)
    , m_clock(clock)
    , m_asideFolder(std::move(asideFolder))
{ }

BerryRepositoryCD::~BerryRepositoryCD() = default;

std::optional<BerryBushEntityCD> BerryRepositoryCD::fetchBushEntity()
{
    FetchRequest request;
    request.limit = 1;
    auto rows = context().fetch<BerryBushEntityCD>(request);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

void BerryRepositoryCD::save(const BerryBushState& state)
{
    const std::optional<BerryBushEntityCD> stored = fetchBushEntity();
    BerryBushEntityCD row;
    row.id = stored && stored->id ? *stored->id : QUuid::createUuid();
    row.stateJSON = state.toJson();
    row.updatedAt = m_clock.now();
    // Replaced whole in one transaction: the table never holds a second row.
    StoreContext& store = context();
    store.deleteAll<BerryBushEntityCD>();
    store.insert(row);
    CoreDataRepository::save();
}

QString BerryRepositoryCD::setAside(const QByteArray& document)
{
    const QString storePath = context().filePath();
    QString folder = m_asideFolder;
    if (folder.isEmpty() && storePath != StoreConnection::inMemoryPath() && !storePath.isEmpty())
        folder = QFileInfo(storePath).absolutePath();
    if (folder.isEmpty())
        failToSetAside(QStringLiteral("the store has no folder"));
    if (!QDir().mkpath(folder))
        failToSetAside(QStringLiteral("its folder cannot be made"));

    const QString stamp = m_clock.now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString path;
    for (int attempt = 1; path.isEmpty() || QFileInfo::exists(path); ++attempt) {
        const QString suffix = attempt == 1 ? QString() : QStringLiteral("-") + QString::number(attempt);
        path = QDir(folder).filePath(
            QStringLiteral("BerryBush-unreadable-") + stamp + suffix + QStringLiteral(".json"));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failToSetAside(QStringLiteral("the file cannot be created (error %1)").arg(int(file.error())));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(document) != document.size() || !file.commit())
        failToSetAside(QStringLiteral("the file cannot be written (error %1)").arg(int(file.error())));
    return path;
}

} // namespace tarnwick
