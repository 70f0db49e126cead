#pragma once

#include <QWidget>

namespace tarnwick {

class ProfilePictureImageView;
class RemoteImageLoader;

// A user's round avatar of a fixed size: the remote picture for the avatar path, or the mascot when
// there is none. Friend cards, request rows and locker members show it.
class FriendAvatarView final : public QWidget
{
    Q_OBJECT
public:
    FriendAvatarView(RemoteImageLoader& images, const QString& avatar, int size, QWidget* parent = nullptr);

    void setAvatar(const QString& avatar);
    ProfilePictureImageView* picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ProfilePictureImageView* m_picture;
};

} // namespace tarnwick
