#pragma once

#include <QCoreApplication>

namespace tarnwick {

// What Qt is told before the program's QApplication is made: the program's main and the end-to-end tests,
// which run the program in their own process, both call this.
inline void setApplicationAttributes()
{
    // A web view's page sits in a native window of ours. Qt would otherwise make every sibling of that
    // window, and of each of its holders up to the window, native too: the whole window would then be
    // drawn through a few dozen X windows for the rest of the run once an article was read.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}

} // namespace tarnwick
