/*
 * Gives an unreadable row a key of fixed size and passes its error to analytics the first time
 * that key is seen.
 */
#include "TarnwickInfrastructure/Store/UnreadableRowReporter.h"

#include "TarnwickAnalytics/AnalyticsHub.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

namespace tarnwick {

UnreadableRowReporter::UnreadableRowReporter(AnalyticsHub& analytics)
    : m_analytics(analytics)
{ }

UnreadableRowReporter::~UnreadableRowReporter() = default;

QByteArray UnreadableRowReporter::keyOf(const char* entityName, const QVariantList& values)
{
    // The entity name is hashed with the values, so the same id in two tables gives two keys.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << QByteArray(entityName) << values;
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

void UnreadableRowReporter::reportOnce(const QByteArray& key, const std::exception_ptr& error)
{
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    m_analytics.trackAnalyticsError(error);
}

} // namespace tarnwick
