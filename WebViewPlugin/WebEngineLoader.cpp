/*
 * Loads the web engine's plugin once per process and keeps the outcome, engine or failure text, in
 * one static state that all three methods read.
 */
#include "WebViewPlugin/WebEngineLoader.h"

#include "TarnwickCore/ProgramPlugin.h"

namespace tarnwick::webview {

namespace {

constexpr auto pluginFileName = "libtarnwick-webengine.so";

struct LoaderState
{
    bool tried = false;
    WebViewEngine* engine = nullptr;
    QString failure;
};

LoaderState& loaderState()
{
    static LoaderState state;
    return state;
}

} // namespace

WebViewEngine* WebEngineLoader::engine()
{
    LoaderState& state = loaderState();
    if (state.tried)
        return state.engine;
    // Set before the load, so a failed one is not tried again: later calls return null at once and
    // the failure text stays.
    state.tried = true;
    // Never unloaded: the engine's threads outlive any one page.
    state.engine = loadProgramPluginAs<WebViewEngine>(
        programPluginPaths(QString::fromLatin1(pluginFileName)), "web view", &state.failure);
    return state.engine;
}

QString WebEngineLoader::failure()
{
    return loaderState().failure;
}

bool WebEngineLoader::isLoaded()
{
    return loaderState().engine != nullptr;
}

} // namespace tarnwick::webview
