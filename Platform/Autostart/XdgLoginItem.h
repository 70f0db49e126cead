#pragma once

#include "Platform/Autostart/LoginItem.h"

#include <QString>

namespace tarnwick::platform {

// An XDG autostart entry, <folder>/<program id>.desktop, that starts the program in the background.
// Only the user's own folder is read and written: an entry the administrator placed in the system
// folders is not this program's to change.
class XdgLoginItem final : public LoginItem
{
public:
    XdgLoginItem(QString programPath, QString programId, QString folder = defaultFolder());

    // $XDG_CONFIG_HOME/autostart (default ~/.config/autostart).
    static QString defaultFolder();

    QString entryPath() const;

    State state() const override;
    bool setEnabled(bool enabled) override;

    // The entry written for `programPath`; empty when the path cannot be written as an Exec line.
    static QByteArray entryText(const QString& programPath);

private:
    QString m_programPath;
    QString m_programId;
    QString m_folder;
};

} // namespace tarnwick::platform
