/*
 * Keeps one child widget filling the view: a remote picture when an address can be worked out for
 * the file name, a painted mascot otherwise. The constructor, a changed file name and every show
 * event lead to rebuild(), which compares the wanted address with the child in place and swaps the
 * child only when the two differ.
 */
#include "TarnwickApp/Screens/Shell/ProfilePictureImageView.h"

#include "TarnwickApp/Screens/Common/RemoteImage.h"
#include "TarnwickCore/AvatarURLProvider.h"
#include "TarnwickDesign/Components/AvatarURLEnvironment.h"
#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QPainter>

namespace tarnwick {
namespace {

// The mascot stretched over the whole view, its aspect ratio kept.
class Mascot final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (rect().isEmpty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()),
            ImageAssets::render(ImageResources::Icons::pobbi, size(), {}, devicePixelRatioF()));
    }
};

} // namespace

ProfilePictureImageView::ProfilePictureImageView(
    RemoteImageLoader& images, const QString& filename, QWidget* parent)
    : QWidget(parent)
    , m_images(images)
    , m_filename(filename)
{
    rebuild();
}

void ProfilePictureImageView::setFilename(const QString& filename)
{
    if (m_built && filename == m_filename)
        return;
    m_filename = filename;
    rebuild();
}

void ProfilePictureImageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The provider is set on the window: read it again once the view is in its window.
    rebuild();
}

void ProfilePictureImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_shown)
        m_shown->setGeometry(rect());
}

void ProfilePictureImageView::rebuild()
{
    std::optional<QUrl> address;
    if (const AvatarURLProvider* provider = AvatarURLEnvironment::providerFor(this))
        address = provider->avatarURL(m_filename, pixelSize);
    // The child in place still fits when it shows exactly the wanted address, or when it is the
    // mascot and no address is wanted. Keeping it spares a new remote image each time the view is
    // shown.
    if (m_built) {
        const auto* image = qobject_cast<ExternalImage*>(m_remote);
        if ((image && address && image->url() == *address) || (!image && !address))
            return;
    }
    m_built = true;
    // When the old child was a remote image, m_remote points at the same object, so it is cleared
    // along with it.
    delete m_shown;
    m_remote = nullptr;
    if (address) {
        m_remote = remoteImage(m_images, address->toString(), this);
        m_shown = m_remote;
    } else {
        m_shown = new Mascot(this);
    }
    m_shown->setGeometry(rect());
    // A child created under a parent that is already visible stays hidden until it is shown
    // explicitly.
    m_shown->show();
}

} // namespace tarnwick
