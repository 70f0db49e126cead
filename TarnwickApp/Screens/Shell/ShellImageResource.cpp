#include "TarnwickApp/Screens/Shell/ShellImageResource.h"

#include <QByteArray>
#include <set>

namespace tarnwick {

ImageResource shellImageResource(const ShellImage& image)
{
    if (image.source == ShellImage::Source::designIcon) {
        for (const ImageResource& known : ImageAssets::all())
            if (known.name() == image.name)
                return known;
    }
    // Resources name their asset by a C string that must outlive them: keep each unknown name once.
    static std::set<QByteArray> names;
    const auto [it, inserted] = names.insert(image.name.toUtf8());
    Q_UNUSED(inserted);
    return ImageResource { it->constData() };
}

} // namespace tarnwick
