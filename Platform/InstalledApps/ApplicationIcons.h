#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>

namespace tarnwick::platform {

// Icons of installed applications by desktop-file id, looked up once per id and then kept. Main
// thread only.
class ApplicationIcons
{
public:
    explicit ApplicationIcons(QStringList folders);

    // The icon of the entry that decides the id (see findDesktopEntryFile): its Icon value as a
    // file path or a name in the icon theme. The generic application icon when there is no entry or
    // its icon cannot be found or draws nothing; an id keeps the icon it got first.
    QIcon icon(const QString& id);

    // An Icon value as an icon: an absolute path to an image file, or a theme icon name (a name
    // written with an image suffix is looked up without it too). A null icon when neither is found.
    static QIcon fromIconValue(const QString& value);

    // Whether the icon paints anything at all.
    static bool draws(const QIcon& icon);

    // The theme's generic application icon, else one drawn here; the same icon on every call.
    static QIcon genericIcon();

private:
    QStringList m_folders;
    QHash<QString, QIcon> m_cache;
};

} // namespace tarnwick::platform
