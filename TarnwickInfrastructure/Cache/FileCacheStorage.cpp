/*
 * Stores cache records on disk, one file per name and scope, with the file's modification time
 * serving as the record's date. Each operation derives its location through scopeDirectory, and
 * those for a single record add escapeName through filePath, so reads, writes and removals agree
 * on the path. write replaces the file first and dates it afterwards; read accepts a file only if
 * its date is usable. Failures never reach the caller as errors: reads give no record, and writes
 * leave a diagnostic.
 */
#include "TarnwickInfrastructure/Cache/FileCacheStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tarnwick {

namespace {

// The percent sign is not kept, which keeps escapes unambiguous: "a/b" becomes "a%2Fb", while a
// name already spelled "a%2Fb" becomes "a%252Fb".
bool keepsUnescaped(char32_t codePoint)
{
    if (codePoint == U'-' || codePoint == U'_' || codePoint == U'.')
        return true;
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

// UTF-8 of one code point. A lone surrogate (text that is not valid Unicode) is encoded the same
// way, so every name still maps to its own escaped form and nothing reaches the path raw.
QByteArray utf8Bytes(char32_t c)
{
    // The euro sign U+20AC takes the three-byte branch and gives E2 82 AC. A lone U+D800 takes it
    // too and gives ED A0 80.
    QByteArray bytes;
    if (c < 0x80) {
        bytes.append(char(c));
    } else if (c < 0x800) {
        bytes.append(char(0xC0 | (c >> 6)));
        bytes.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        bytes.append(char(0xE0 | (c >> 12)));
        bytes.append(char(0x80 | ((c >> 6) & 0x3F)));
        bytes.append(char(0x80 | (c & 0x3F)));
    } else {
        bytes.append(char(0xF0 | (c >> 18)));
        bytes.append(char(0x80 | ((c >> 12) & 0x3F)));
        bytes.append(char(0x80 | ((c >> 6) & 0x3F)));
        bytes.append(char(0x80 | (c & 0x3F)));
    }
    return bytes;
}

} // namespace

CacheStorageFile::CacheStorageFile(QString directory)
    : m_directory(std::move(directory))
{ }

QString CacheStorageFile::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/AppCache");
}

QString CacheStorageFile::escapeName(const QString& name)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QString escaped;
    escaped.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        // A surrogate pair is joined and its second half skipped, so a letter beyond U+FFFF is
        // classified as one character and not escaped as two halves.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            ++i;
        }
        const bool loneSurrogate = QChar::isSurrogate(c);
        if (!loneSurrogate && keepsUnescaped(c)) {
            escaped.append(QString::fromUcs4(&c, 1));
            continue;
        }
        for (const char byte : utf8Bytes(c)) {
            // Where char is signed, the byte E2 would be negative and shifting it would index
            // before the start of hex.
            const auto value = static_cast<unsigned char>(byte);
            escaped.append(QLatin1Char('%'));
            escaped.append(QLatin1Char(hex[value >> 4]));
            escaped.append(QLatin1Char(hex[value & 0x0F]));
        }
    }
    return escaped;
}

QString CacheStorageFile::scopeDirectory(CacheScope scope) const
{
    return m_directory + QLatin1Char('/') + toString(scope);
}

QString CacheStorageFile::filePath(const QString& name, CacheScope scope) const
{
    return scopeDirectory(scope) + QLatin1Char('/') + escapeName(name) + QStringLiteral(".cache");
}

std::optional<CacheRecord> CacheStorageFile::read(const QString& name, CacheScope scope)
{
    const QString path = filePath(name, scope);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray payload = file.readAll();
    // readAll cannot signal failure in its result, so the error state is what tells a broken read
    // from an empty payload.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    if (!isUsableCacheTime(modified))
        return std::nullopt;
    return CacheRecord(std::move(payload), modified.toUTC());
}

void CacheStorageFile::write(const CacheRecord& record, const QString& name, CacheScope scope)
{
    const QString directory = scopeDirectory(scope);
    if (!QDir().mkpath(directory)) {
        writeCacheDiagnostic(QStringLiteral("Could not create the cache folder %1.").arg(directory));
        return;
    }
    // Cached records hold personal data (the signed-in account's address): this user only.
    const auto ownerOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Both levels are restricted on each write, which also covers folders that already existed.
    QFile::setPermissions(m_directory, ownerOnlyFolder);
    QFile::setPermissions(directory, ownerOnlyFolder);
    const QString path = filePath(name, scope);
    QSaveFile file(path);
    // The order matters: permissions are narrowed before any payload byte is written, and a short
    // write stops the chain before commit. Until commit succeeds the data sits in a temporary
    // file, so a failure leaves the previous record in place.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(record.payload()) != record.payload().size() || !file.commit()) {
        // The path carries the entry's name, which may hold personal data: name the folder only.
        writeCacheDiagnostic(
            QStringLiteral("Could not write a cache file in %1: %2").arg(directory, file.errorString()));
        return;
    }
    // The date must be the record's own, not the moment of writing, because read returns it as the
    // storage time. It is set on the final path after commit; if that fails, the new payload stays
    // and only a diagnostic is written.
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly)
        || !written.setFileTime(record.storedAt(), QFileDevice::FileModificationTime)) {
        writeCacheDiagnostic(QStringLiteral("Could not set the date of a cache file in %1: %2")
                                 .arg(directory, written.errorString()));
    }
}

void CacheStorageFile::remove(const QString& name, CacheScope scope)
{
    QFile::remove(filePath(name, scope));
}

void CacheStorageFile::removeAll(CacheScope scope)
{
    // The scope's folder goes too; the next write creates it again through mkpath.
    QDir(scopeDirectory(scope)).removeRecursively();
}

} // namespace tarnwick
