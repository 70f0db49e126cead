#include "WebViewPlugin/WebEngineLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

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

// An explicit file first, then the folder beside the program, then the build tree's.
QStringList candidatePaths()
{
    QStringList paths;
    if (const QString explicitPath = qEnvironmentVariable("TARNWICK_WEBVIEW_PLUGIN"); !explicitPath.isEmpty())
        paths << explicitPath;
    const QString name = QString::fromLatin1(pluginFileName);
    paths << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins/") + name);
#ifdef TARNWICK_WEBVIEW_PLUGIN_DIR
    paths << QDir(QStringLiteral(TARNWICK_WEBVIEW_PLUGIN_DIR)).filePath(name);
#endif
    return paths;
}

} // namespace

WebViewEngine* WebEngineLoader::engine()
{
    LoaderState& state = loaderState();
    if (state.tried)
        return state.engine;
    state.tried = true;
    QStringList failures;
    for (const QString& path : candidatePaths()) {
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: the engine's threads outlive any one page.
        auto* loader = new QPluginLoader(path, QCoreApplication::instance());
        QObject* root = loader->instance();
        if (auto* engine = qobject_cast<WebViewEngine*>(root)) {
            state.engine = engine;
            return engine;
        }
        failures << loader->errorString();
    }
    state.failure = failures.isEmpty() ? QStringLiteral("The web view plugin (%1) is not installed.")
                                             .arg(QString::fromLatin1(pluginFileName))
                                       : failures.join(u"; ");
    return nullptr;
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
