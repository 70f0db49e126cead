/*
 * Holds a profile picture in a square of fixed size and clips it to a circle.
 */
#include "TarnwickApp/Screens/Friends/FriendAvatarView.h"

#include "TarnwickApp/Screens/Shell/ProfilePictureImageView.h"

#include <QRegion>

namespace tarnwick {

FriendAvatarView::FriendAvatarView(
    RemoteImageLoader& images, const QString& avatar, int size, QWidget* parent)
    : QWidget(parent)
    , m_picture(new ProfilePictureImageView(images, avatar, this))
{
    setFixedSize(size, size);
    m_picture->setGeometry(rect());
}

void FriendAvatarView::setAvatar(const QString& avatar)
{
    m_picture->setFilename(avatar);
}

void FriendAvatarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_picture->setGeometry(rect());
    // The mask follows the current size: 56 by 56 gives a circle 56 across. Clicks in the corners
    // outside it do not reach this widget.
    setMask(QRegion(rect(), QRegion::Ellipse));
}

} // namespace tarnwick
