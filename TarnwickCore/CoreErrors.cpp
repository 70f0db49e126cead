/*
 * Builds the error values the program shows to users for undecodable input, failed network
 * requests and trouble with the local store. A static factory fixes the kind and fills just the
 * fields that kind needs; the text methods later switch on the kind and read the same fields back,
 * so a factory and the cases for its kind must agree. Titles, messages and recovery hints go
 * through localized() with an English text, while ids and details are assembled from fixed English
 * pieces. Decoding and some store errors share one retry hint, and the wording for an unwritable
 * store is also available outside the class.
 */
#include "TarnwickCore/CoreErrors.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {
namespace {

// Fixes the first argument of localized() to "Core", so the lookups below give just a key and its
// English text.
QString tr(const char* key, const char* english)
{
    return localized("Core", key, english);
}

// One key for the plain retry hint, so decoding errors and the retryable store errors cannot drift
// apart in wording.
QString tryAgain()
{
    return tr("appError.recovery.tryAgain", "Please try again.");
}

} // namespace

// --- AppDecodingError

AppDecodingError::AppDecodingError(Kind kind, QString model, QString property, QString value)
    : m_kind(kind)
    , m_model(std::move(model))
    , m_property(std::move(property))
    , m_value(std::move(value))
{ }

AppDecodingError AppDecodingError::missingProperty(QString model, QString property)
{
    // There is no value to report, so the last field stays empty; details() words this kind
    // without it.
    return { Kind::missingProperty, std::move(model), std::move(property), {} };
}
AppDecodingError AppDecodingError::invalidProperty(QString model, QString property, QString invalidValue)
{
    // The rejected value is kept for details(), which quotes it; id() leaves it out.
    return { Kind::invalidProperty, std::move(model), std::move(property), std::move(invalidValue) };
}
AppDecodingError AppDecodingError::stringParseFailed(QString model, QString property, QString rawValue)
{
    return { Kind::stringParseFailed, std::move(model), std::move(property), std::move(rawValue) };
}
AppDecodingError AppDecodingError::uuidParseFailed(QString model, QString property, QString rawValue)
{
    return { Kind::uuidParseFailed, std::move(model), std::move(property), std::move(rawValue) };
}
AppDecodingError AppDecodingError::intParseFailed(QString model, QString property, qint64 rawValue)
{
    // All kinds share one string field for the value, so the number is stored as decimal text: -5
    // becomes "-5".
    return { Kind::intParseFailed, std::move(model), std::move(property), QString::number(rawValue) };
}
AppDecodingError AppDecodingError::urlParseFailed(QString model, QString property, QString rawValue)
{
    return { Kind::urlParseFailed, std::move(model), std::move(property), std::move(rawValue) };
}

// Joins a prefix for the kind with the model and property: missingProperty("EmergencyExitResult",
// "success") gives "missing_property_EmergencyExitResult_success". Two different bad values for
// the same property therefore give the same id.
QString AppDecodingError::id() const
{
    QString prefix;
    // With no default case, a compiler that warns about unhandled enumerators can point here when
    // a kind is added. A kind without a case would get an id that starts with the bare model name.
    switch (m_kind) {
    case Kind::missingProperty:
        prefix = QStringLiteral("missing_property_");
        break;
    case Kind::invalidProperty:
        prefix = QStringLiteral("invalid_property_");
        break;
    case Kind::stringParseFailed:
        prefix = QStringLiteral("string_parse_failed_");
        break;
    case Kind::uuidParseFailed:
        prefix = QStringLiteral("uuid_parse_failed_");
        break;
    case Kind::intParseFailed:
        prefix = QStringLiteral("int_parse_failed_");
        break;
    case Kind::urlParseFailed:
        prefix = QStringLiteral("url_parse_failed_");
        break;
    }
    return prefix + m_model + u'_' + m_property;
}

// The title does not depend on the kind, and neither do the message and recovery hint; the kinds
// differ in id() and details().
QString AppDecodingError::title() const
{
    return tr("appError.appDecoding.title", "Couldn't load data");
}

QString AppDecodingError::message() const
{
    return tr("appError.appDecoding.message", "Some of the data Tarnwick received couldn't be read.");
}

// Not localized. For model "M", property "p" and value "x", invalidProperty reads "Invalid value x
// received for p on M".
QString AppDecodingError::details() const
{
    switch (m_kind) {
    case Kind::missingProperty:
        return QStringLiteral("Received missing value for ") + m_property + QStringLiteral(" on ") + m_model;
    case Kind::invalidProperty:
        return QStringLiteral("Invalid value ") + m_value + QStringLiteral(" received for ") + m_property
            + QStringLiteral(" on ") + m_model;
    // The four parse kinds share one sentence, so the target type (string, UUID, integer or URL)
    // shows in id() but not here.
    case Kind::stringParseFailed:
    case Kind::uuidParseFailed:
    case Kind::intParseFailed:
    case Kind::urlParseFailed:
        return QStringLiteral("Failed to parse property ") + m_property + QStringLiteral(" on ") + m_model
            + QStringLiteral(" from ") + m_value;
    }
    // Reached only if m_kind holds none of the listed enumerators; it gives that path a return
    // value.
    return {};
}

std::optional<QString> AppDecodingError::recoverySuggestion() const
{
    return tryAgain();
}

// --- NetworkError

NetworkError NetworkError::fromUrlErrorCode(int code)
{
    // A host that cannot be found or reached is grouped with a missing connection, so -1004 and
    // -1009 both give the offline texts. The original code is dropped for offline and timed out,
    // where code() returns 0.
    switch (code) {
    case UrlLoadingError::notConnectedToInternet:
    case UrlLoadingError::networkConnectionLost:
    case UrlLoadingError::dataNotAllowed:
    case UrlLoadingError::internationalRoamingOff:
    case UrlLoadingError::cannotConnectToHost:
    case UrlLoadingError::cannotFindHost:
    case UrlLoadingError::dnsLookupFailed:
        return offline();
    case UrlLoadingError::timedOut:
        return timedOut();
    // Keeps the code for details(): -1200 becomes requestFailed(-1200). A cancelled load (-999)
    // would land here too, which is why callers test isCancellationError() before converting.
    default:
        return requestFailed(code);
    }
}

// The code is not part of the id, so requests that failed with -1200 and with -1011 are both
// "request_failed".
QString NetworkError::id() const
{
    switch (m_kind) {
    case Kind::requestFailed:
        return QStringLiteral("request_failed");
    case Kind::offline:
        return QStringLiteral("offline");
    case Kind::timedOut:
        return QStringLiteral("timed_out");
    }
    return {};
}

QString NetworkError::title() const
{
    switch (m_kind) {
    case Kind::requestFailed:
        return tr("appError.network.requestFailed.title", "Couldn't connect");
    case Kind::offline:
        return tr("appError.network.offline.title", "You're offline");
    case Kind::timedOut:
        return tr("appError.network.timedOut.title", "This is taking too long");
    }
    return {};
}

QString NetworkError::message() const
{
    switch (m_kind) {
    case Kind::requestFailed:
        return tr("appError.network.requestFailed.message", "Tarnwick couldn't reach the server.");
    case Kind::offline:
        return tr("appError.network.offline.message", "Tarnwick needs an internet connection for this.");
    case Kind::timedOut:
        return tr("appError.network.timedOut.message", "The connection timed out.");
    }
    return {};
}

QString NetworkError::details() const
{
    switch (m_kind) {
    case Kind::requestFailed:
        // The one kind whose details carry the number, as in "Request failed with URLError code
        // -1200".
        return QStringLiteral("Request failed with URLError code ") + QString::number(m_code);
    case Kind::offline:
        return QStringLiteral("Device is offline");
    case Kind::timedOut:
        return QStringLiteral("Request timed out");
    }
    return {};
}

std::optional<QString> NetworkError::recoverySuggestion() const
{
    // Only the offline kind asks the user to check the connection; a failed request and a timeout
    // share the hint to wait a moment.
    if (m_kind == Kind::offline)
        return tr("appError.network.offline.recovery", "Check your connection and try again.");
    return tr("appError.network.slow.recovery", "Please try again in a moment.");
}

// --- PersistenceError

PersistenceError PersistenceError::saveFailed(std::exception_ptr error)
{
    PersistenceError e(Kind::saveFailed);
    e.m_error = std::move(error);
    return e;
}
PersistenceError PersistenceError::storeLoadFailed(std::exception_ptr error, QString details)
{
    // m_value has no bad value to hold for this kind, so it carries the caller's load details,
    // which details() puts after the description of the underlying error.
    PersistenceError e(Kind::storeLoadFailed);
    e.m_error = std::move(error);
    e.m_value = std::move(details);
    return e;
}
PersistenceError PersistenceError::missingEntityProperty(QString model, QString property)
{
    PersistenceError e(Kind::missingEntityProperty);
    e.m_model = std::move(model);
    e.m_property = std::move(property);
    return e;
}
PersistenceError PersistenceError::invalidEntityProperty(
    QString model, QString property, QString invalidValue)
{
    PersistenceError e(Kind::invalidEntityProperty);
    e.m_model = std::move(model);
    e.m_property = std::move(property);
    e.m_value = std::move(invalidValue);
    return e;
}
PersistenceError PersistenceError::unknown(std::exception_ptr error)
{
    PersistenceError e(Kind::unknown);
    e.m_error = std::move(error);
    return e;
}
PersistenceError PersistenceError::recordNotFound(QString model, QString id, QString idName)
{
    // m_value holds the record id and m_idName the name of the key it was searched by, so that
    // details() can name both.
    PersistenceError e(Kind::recordNotFound);
    e.m_model = std::move(model);
    e.m_value = std::move(id);
    e.m_idName = std::move(idName);
    return e;
}
PersistenceError PersistenceError::duplicateRecord(QString model, QString id)
{
    // No key name is stored, because details() writes "id" literally for this kind.
    PersistenceError e(Kind::duplicateRecord);
    e.m_model = std::move(model);
    e.m_value = std::move(id);
    return e;
}
PersistenceError PersistenceError::noContainerLoaded(std::optional<QString> context)
{
    // The context stays optional up to details(), which replaces a missing one with an empty
    // string.
    PersistenceError e(Kind::noContainerLoaded);
    e.m_context = std::move(context);
    return e;
}
PersistenceError PersistenceError::missingDtoProperty(QString dto, QString property)
{
    // The dto name goes into m_model, so id() and details() can treat it like an entity's model
    // name.
    PersistenceError e(Kind::missingDtoProperty);
    e.m_model = std::move(dto);
    e.m_property = std::move(property);
    return e;
}
PersistenceError PersistenceError::storeNotWritable(StoreWriteProblem problem, std::exception_ptr error)
{
    // The one factory that sets m_writeProblem. The error may be null, in which case details()
    // ends after the reason.
    PersistenceError e(Kind::storeNotWritable);
    e.m_writeProblem = problem;
    e.m_error = std::move(error);
    return e;
}

// PersistenceError::message() uses this for storeNotWritable, so text shown elsewhere through this
// function matches the error's own message.
QString storeWriteProblemText(StoreWriteProblem problem)
{
    switch (problem) {
    case StoreWriteProblem::diskFull:
        return tr("appError.persistence.diskFull.message", "Changes can't be saved: the disk is full.");
    case StoreWriteProblem::readOnly:
        return tr(
            "appError.persistence.readOnly.message", "Changes can't be saved: the data folder is read-only.");
    }
    return {};
}

// Ids name the kind and, where known, the model and property, but no record: two missing records
// of model "M" both give "record_not_found_M". Code that tells errors apart by id sees them as
// one.
QString PersistenceError::id() const
{
    switch (m_kind) {
    case Kind::saveFailed:
        return QStringLiteral("save_failed");
    case Kind::storeLoadFailed:
        return QStringLiteral("store_load_failed");
    case Kind::missingEntityProperty:
        return QStringLiteral("missing_entity_property_") + m_model + u'_' + m_property;
    case Kind::invalidEntityProperty:
        return QStringLiteral("invalid_entity_property_") + m_model + u'_' + m_property;
    case Kind::unknown:
        return QStringLiteral("unknown");
    case Kind::recordNotFound:
        return QStringLiteral("record_not_found_") + m_model;
    case Kind::duplicateRecord:
        return QStringLiteral("duplicate_record_") + m_model;
    case Kind::noContainerLoaded:
        return QStringLiteral("no_container_loaded");
    case Kind::missingDtoProperty:
        return QStringLiteral("missing_dto_property_") + m_model + u'_' + m_property;
    case Kind::storeNotWritable:
        // An empty optional compares unequal to diskFull, so an unset problem would count as
        // read-only, the same fallback that message() uses.
        return m_writeProblem == StoreWriteProblem::diskFull ? QStringLiteral("store_disk_full")
                                                             : QStringLiteral("store_read_only");
    }
    return {};
}

// Technical text in fixed English, except that describeError() may bring in a localized message
// when the underlying error is itself a detailed one.
QString PersistenceError::details() const
{
    switch (m_kind) {
    // Both kinds hold nothing but the underlying error; a null one is described as "nil".
    case Kind::saveFailed:
    case Kind::unknown:
        return describeError(m_error);
    case Kind::storeLoadFailed:
        return QStringLiteral("Store load failed with error ") + describeError(m_error)
            + QStringLiteral(". Details: ") + m_value;
    case Kind::missingEntityProperty:
        return QStringLiteral("Failed to find ") + m_property + QStringLiteral(" on ") + m_model;
    case Kind::invalidEntityProperty:
        return QStringLiteral("Invalid property ") + m_property + QStringLiteral(" on ") + m_model
            + QStringLiteral(" with value: ") + m_value;
    // For model "M", id "42" and key name "key" this reads "Failed to load model record M with key
    // = 42".
    case Kind::recordNotFound:
        return QStringLiteral("Failed to load model record ") + m_model + QStringLiteral(" with ") + m_idName
            + QStringLiteral(" = ") + m_value;
    case Kind::duplicateRecord:
        return QStringLiteral("Record ") + m_model + QStringLiteral(" with id = ") + m_value
            + QStringLiteral(" already exists in database");
    case Kind::noContainerLoaded:
        return m_context.value_or(QString()) + QStringLiteral(": No persistence container has been loaded");
    case Kind::missingDtoProperty:
        return QStringLiteral("Failed to find ") + m_property + QStringLiteral(" on ") + m_model;
    case Kind::storeNotWritable:
        // The parentheses around both conditionals matter: + binds tighter than ?:, so without
        // them the underlying error would be appended in the read-only branch alone.
        return (m_writeProblem == StoreWriteProblem::diskFull ? QStringLiteral("The disk is full")
                                                              : QStringLiteral("The store is read-only"))
            + (m_error ? QStringLiteral(": ") + describeError(m_error) : QString());
    }
    return {};
}

// Sorts the kinds by what the user was doing. A missing dto property counts as a failed save,
// while a missing or invalid entity property counts as a failed load.
QString PersistenceError::title() const
{
    switch (m_kind) {
    case Kind::saveFailed:
    case Kind::unknown:
    case Kind::missingDtoProperty:
    case Kind::storeNotWritable:
        return tr("appError.persistence.saveFailed.title", "Couldn't save");
    case Kind::duplicateRecord:
        return tr("appError.persistence.duplicateRecord.title", "Already exists");
    case Kind::storeLoadFailed:
    case Kind::noContainerLoaded:
    case Kind::missingEntityProperty:
    case Kind::invalidEntityProperty:
    case Kind::recordNotFound:
        return tr("appError.persistence.loadFailed.title", "Couldn't load your data");
    }
    return {};
}

QString PersistenceError::message() const
{
    // Splits the load failures more finely than title() does: trouble with the store as a whole
    // gets one text, and a missing or unusable record gets another. A new kind needs a place in
    // both switches.
    switch (m_kind) {
    case Kind::saveFailed:
    case Kind::unknown:
    case Kind::missingDtoProperty:
        return tr("appError.persistence.saveFailed.message", "Your changes couldn't be saved.");
    case Kind::storeLoadFailed:
    case Kind::noContainerLoaded:
        return tr("appError.persistence.storeFailed.message",
            "Tarnwick couldn't load the data stored on this device.");
    case Kind::missingEntityProperty:
    case Kind::invalidEntityProperty:
    case Kind::recordNotFound:
        return tr(
            "appError.persistence.notFound.message", "Some of your data couldn't be found on this device.");
    case Kind::duplicateRecord:
        return tr("appError.persistence.duplicateRecord.message", "This item already exists");
    case Kind::storeNotWritable:
        // value_or() supplies the value the function needs if no problem is set, and picks
        // read-only as id() and details() do.
        return storeWriteProblemText(m_writeProblem.value_or(StoreWriteProblem::readOnly));
    }
    return {};
}

// Chooses between a retry, a restart, freeing space or restoring write access, according to the
// kind.
std::optional<QString> PersistenceError::recoverySuggestion() const
{
    switch (m_kind) {
    case Kind::saveFailed:
    case Kind::missingEntityProperty:
    case Kind::invalidEntityProperty:
    case Kind::recordNotFound:
    case Kind::missingDtoProperty:
        return tryAgain();
    case Kind::storeLoadFailed:
    // An unknown error has the same title and message as saveFailed but asks for a restart instead
    // of a retry.
    case Kind::unknown:
    case Kind::noContainerLoaded:
        return tr("appError.persistence.needsRestart.recovery", "Please restart the app.");
    case Kind::duplicateRecord:
        // No value, rather than an empty string, tells the caller that there is no advice to show.
        return std::nullopt;
    case Kind::storeNotWritable:
        if (m_writeProblem == StoreWriteProblem::diskFull)
            return tr(
                "appError.persistence.diskFull.recovery", "Free some space on the disk, then try again.");
        return tr(
            "appError.persistence.readOnly.recovery", "Make the data folder writable again, then try again.");
    }
    return std::nullopt;
}

} // namespace tarnwick
