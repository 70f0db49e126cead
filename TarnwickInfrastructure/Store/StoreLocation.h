#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace tarnwick {

class AnalyticsHub;
class StoreContainerFactory;

// Where the application's store lives, and the one-time move of a store that older builds left in
// other folders. The store lives in the data folder named after the application's identifier,
// inside the user's data folder, beside the legacy folders.
class StoreLocation
{
public:
    using ErrorReporter = std::function<void(std::exception_ptr)>;

    // Both may be empty: the user's data folder (XDG data home) and the application's identifier
    // are used then.
    explicit StoreLocation(QString applicationSupportFolder = {}, QString bundleIdentifier = {});

    static QString storeFileName() { return QStringLiteral("tarnwick_mac_data.sqlite"); }
    // Folders of older builds, in the order they are preferred when their stores are equally new.
    static QStringList legacyFolderNames();

    const QString& applicationSupportFolder() const { return m_applicationSupport; }
    const QString& bundleIdentifier() const { return m_bundleIdentifier; }

    QString storeDirectory() const;
    // The store file inside the given folder of the user's data folder.
    QString storeURL(const QString& folderName) const;

    // When the factory has no store yet, imports the newest legacy store. Never fails: an import
    // failure goes to `reportError` and the store is created empty when it is first loaded.
    void migrateLegacyStore(StoreContainerFactory& factory, const ErrorReporter& reportError) const;
    // The same, reporting a failure as an analytics error.
    void migrateLegacyStore(StoreContainerFactory& factory, AnalyticsHub& analytics) const;

private:
    QString m_applicationSupport;
    QString m_bundleIdentifier;
};

} // namespace tarnwick
