#pragma once

#include <QWidget>

namespace tarnwick {

class RemoteImageLoader;

// An avatar: the remote image whose address the avatar-address provider of the window gives for the
// file name, or the mascot when there is no provider or no address. It sets no size of its own.
class ProfilePictureImageView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int pixelSize = 256;

    ProfilePictureImageView(RemoteImageLoader& images, const QString& filename, QWidget* parent = nullptr);

    void setFilename(const QString& filename);
    // Whether the remote image is shown (else the mascot).
    bool showsRemoteImage() const { return m_remote != nullptr; }
    QWidget* shownWidget() const { return m_shown; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    RemoteImageLoader& m_images;
    QString m_filename;
    QWidget* m_shown = nullptr;
    QWidget* m_remote = nullptr;
    bool m_built = false;
};

} // namespace tarnwick
