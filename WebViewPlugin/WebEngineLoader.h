#pragma once

#include "WebViewPlugin/WebSurface.h"

#include <QString>

namespace tarnwick::webview {

// The web engine of this process: its plugin is loaded the first time it is asked for and stays loaded.
// Main thread.
class WebEngineLoader
{
public:
    // None when the plugin is missing or does not load; `failure()` then says why.
    static WebViewEngine* engine();
    static QString failure();
    // Whether the plugin is in memory already (the program loads it only when a page opens).
    static bool isLoaded();
};

} // namespace tarnwick::webview
