/*
 * Holds the automatic-check value and passes a change, with the signal to announce it, to the
 * shared setAndNotify helper.
 */
#include "Tarnwick_Mac/Shell/AppUpdater.h"

#include "TarnwickCore/Observable.h"

namespace tarnwick {

AppUpdater::AppUpdater(QObject* parent)
    : QObject(parent)
{ }

void AppUpdater::setChecksAutomatically(bool checks)
{
    setAndNotify(this, m_checksAutomatically, checks, &AppUpdater::checksAutomaticallyChanged);
}

} // namespace tarnwick
