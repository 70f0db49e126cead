#pragma once

#include "TarnwickCore/Social/Friend.h"

#include <QWidget>

namespace tarnwick {

class RemoteImageLoader;

// An incoming friend request: the sender's avatar and name, "Wants to be friends", and the Not Now and
// Accept buttons.
class FriendRequestRowView final : public QWidget
{
    Q_OBJECT
public:
    FriendRequestRowView(const FriendRequest& request, RemoteImageLoader& images, bool showsDivider,
        QWidget* parent = nullptr);

Q_SIGNALS:
    void accepted(const tarnwick::FriendRequest& request);
    void declined(const tarnwick::FriendRequest& request);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_showsDivider;
};

} // namespace tarnwick
