/*
 * Makes a folder path and then limits the last folder to its owner; a folder that already exists
 * passes the first step and has its permissions set too.
 */
#include "TarnwickCore/PrivateFiles.h"

#include <QDir>
#include <QFile>

namespace tarnwick {

bool makePrivateFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(
        folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace tarnwick
