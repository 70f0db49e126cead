#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace tarnwick {

// What the lock-on scene shows for a session that just started.
struct LockOnInfo
{
    QString kicker;
    QString title;
    QString line;
    QList<QIcon> icons; // at most the first 10 apps of the group
    bool isStrict = false;
};

} // namespace tarnwick
