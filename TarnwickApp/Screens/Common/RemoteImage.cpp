/*
 * Makes an image view and fills it from the loader's memory within the call, or else leaves it
 * connected to the loader until the picture arrives or fails. The loader is shared, so the view
 * compares the address each signal carries with its own.
 */
#include "TarnwickApp/Screens/Common/RemoteImage.h"

#include "BackendClient/RemoteImageLoader.h"
#include "TarnwickDesign/Components/ExternalImage.h"

namespace tarnwick {

ExternalImage* remoteImage(RemoteImageLoader& loader, const QString& address, QWidget* parent)
{
    auto* view = new ExternalImage(parent);
    const QUrl url(address, QUrl::StrictMode);
    if (!RemoteImageLoader::isLoadable(url))
        return view;
    view->setUrl(url);
    if (const auto image = loader.cached(url)) {
        view->showImage(*image);
        return view;
    }
    // Connected before load(), so an answer given during that call is not lost. With the view as
    // context, the connection ends when the view is destroyed.
    QObject::connect(
        &loader, &RemoteImageLoader::imageLoaded, view, [view, url](const QUrl& loaded, const QImage& image) {
            if (loaded == url && !view->hasImage())
                view->showImage(image);
        });
    QObject::connect(&loader, &RemoteImageLoader::imageFailed, view, [view, url](const QUrl& failed) {
        if (failed == url && !view->hasImage())
            view->showFailed();
    });
    loader.load(url);
    return view;
}

} // namespace tarnwick
