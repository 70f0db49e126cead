#pragma once

#include "BackendClient/NetworkHttpTransport.h"
#include "BackendClient/RemoteImageLoader.h"
#include "GalleryRegistry.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/TarnwickFonts.h"
#include "TarnwickDesign/ThemeProxyStyle.h"

#include <QTemporaryDir>

namespace tarnwick {

// What every gallery entry is built and drawn with, by the program and by the tests over its entries:
// the program's fonts and style, no motion half-way, one fixed moment and an image loader of its own.
struct GalleryWorld
{
    GalleryWorld()
    {
        TarnwickFonts::registerFonts();
        ThemeProxyStyle::install();
        MotionPreference::instance().setReducedMotion(true);
    }

    ManualClock clock { QDateTime(QDate(2027, 1, 15), QTime(12, 0), Qt::UTC) };
    ManualTimerFactory timers;
    backend::NetworkHttpTransport http;
    QTemporaryDir cache;
    RemoteImageLoader images { http, { cache.path() } };
    GalleryContext context { clock, timers, images };
};

} // namespace tarnwick
