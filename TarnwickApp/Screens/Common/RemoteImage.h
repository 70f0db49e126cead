#pragma once

#include <QString>

class QWidget;

namespace tarnwick {

class ExternalImage;
class RemoteImageLoader;

// An image view of the picture at a web address, loaded by the loader: shown from memory at once when it
// is there, else when it arrives. Anything but a web address loads nothing and keeps the stand-in.
ExternalImage* remoteImage(RemoteImageLoader& loader, const QString& address, QWidget* parent = nullptr);

} // namespace tarnwick
