#include "Tarnwick_Mac/TimeLimits/TimeLimitRepositoryCD.h"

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
        UnexpectedError(QStringLiteral("TimeLimitsSetAside"), QStringLiteral("TimeLimits"), 0,
            QStringLiteral("The unreadable time-limit document could not be kept aside: ") + why)));
}

} // namespace

TimeLimitsState DomainConversion<TimeLimitsEntityCD>::toDomain(const TimeLimitsEntityCD& row)
{
    if (!row.stateJSON)
        throw PersistenceError::missingEntityProperty(
            QStringLiteral("TimeLimitsModel"), QStringLiteral("stateJSON"));
    return TimeLimitsState::fromJson(*row.stateJSON);
}

TimeLimitRepositoryCD::TimeLimitRepositoryCD(
    PersistenceService& persistenceService, const Clock& clock, QString asideFolder)
    : CoreDataRepository(persistenceService)
    , m_clock(clock)
    , m_asideFolder(std::move(asideFolder))
{ }

TimeLimitRepositoryCD::~TimeLimitRepositoryCD() = default;

std::optional<TimeLimitsEntityCD> TimeLimitRepositoryCD::fetchEntity()
{
    FetchRequest request;
    request.limit = 1;
    auto rows = context().fetch<TimeLimitsEntityCD>(request);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

void TimeLimitRepositoryCD::save(const TimeLimitsState& state)
{
    const std::optional<TimeLimitsEntityCD> stored = fetchEntity();
    TimeLimitsEntityCD row;
    row.id = stored && stored->id ? *stored->id : QUuid::createUuid();
    row.stateJSON = state.toJson();
    row.updatedAt = m_clock.now();
    // Replaced whole in one transaction: the table never holds a second row, and a stored row that
    // lacks its id is replaced too.
    StoreContext& store = context();
    store.deleteAll<TimeLimitsEntityCD>();
    store.insert(row);
    CoreDataRepository::save();
}

QString TimeLimitRepositoryCD::setAside(const QByteArray& document)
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
            QStringLiteral("TimeLimits-unreadable-") + stamp + suffix + QStringLiteral(".json"));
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
