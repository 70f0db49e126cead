#pragma once

#include "TarnwickDesign/ThemeRadii.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

namespace tarnwick {

class LoadingSkeleton;

// An image from a web address, scaled to fill the widget with its aspect ratio kept (what overflows is
// cut at the widget's edges). A pulsing skeleton stands in until an image is shown, and stays if none is
// (the address is not a web address, the download failed). Whoever loads the image shows it here.
class ExternalImage final : public QWidget
{
    Q_OBJECT
public:
    explicit ExternalImage(QWidget* parent = nullptr);

    // The address shown, once one that can be loaded was given.
    const QUrl& url() const { return m_url; }
    void setUrl(const QUrl& url) { m_url = url; }
    void showImage(const QImage& image);
    // The image could not be had: the stand-in stays.
    void showFailed() { m_failed = true; }
    bool hasImage() const { return !m_image.isNull(); }
    bool hasFailed() const { return m_failed; }
    LoadingSkeleton* placeholder() const { return m_placeholder; }
    // Where the image is drawn: the fill rectangle, which may reach past the widget.
    QRectF imageRect() const;
    // Rounds the image's corners (a thumbnail in a list); 0, the default, keeps them square.
    void setCornerRadius(double radius)
    {
        m_cornerRadius = radius;
        update();
    }

    // The corners of the stand-in while the image loads (small by default).
    void setPlaceholderRadius(RadiusToken radius);

    QSize sizeHint() const override { return { 160, 90 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QUrl m_url;
    QImage m_image;
    bool m_failed = false;
    double m_cornerRadius = 0;
    LoadingSkeleton* m_placeholder;
};

} // namespace tarnwick
