#pragma once

#include "WebViewPlugin/WebSurface.h"

#include <QCborMap>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace tarnwick::webview {

class RemoteWebEngine;

// The program's side of one web view: the window the helper's window sits in, and the handlers it is told
// of.
class RemoteSurface final : public QWidget, public WebSurface
{
    Q_OBJECT
public:
    RemoteSurface(RemoteWebEngine& engine, quint32 id, QWidget* parent);
    ~RemoteSurface() override;

    QWidget* widget() override { return this; }
    void setHandlers(SurfaceHandlers handlers) override;
    void loadHtml(const QString& html, const QUrl& baseUrl) override;
    void loadUrl(const QUrl& url, int timeoutSeconds) override;
    bool isLoading() const override { return m_loading; }
    void stop() override;
    void evaluate(const QString& script, std::function<void(const QVariant&)> done) override;
    void setCornerRadius(qreal radius) override;

    // The native window the helper's window is put in; 0 where windows of another process cannot be
    // held (the helper then shows a window of its own).
    quint64 hostWindow();
    // The helper's own window, once it has told it; 0 before or without one.
    quint64 pageWindow() const { return m_pageWindow; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class RemoteWebEngine;
    void receive(const QCborMap& message);
    // The helper went away: a load in progress fails and pending scripts answer nothing.
    void helperLost();
    void replayWheel(const QCborMap& message);
    QCborMap message(const char* type) const;
    // Where the view's clip may show: the viewport of the scroll area it sits in, or its window.
    QWidget* clipParent() const;
    // Keeps the clip on the part of the view that shows, and the helper's window inside it at the view's
    // place; unmapped while none of the view shows.
    void updateClip();
    void watchAncestors();

    RemoteWebEngine* m_engine;
    quint32 m_id;
    SurfaceHandlers m_handlers;
    QHash<qint64, std::function<void(const QVariant&)>> m_pending;
    qint64 m_nextRequest = 1;
    bool m_loading = false;
    bool m_lost = false;
    // A native window of the program's over the view's visible part, which X clips the helper's window to
    // (a window of another process cannot be clipped by Qt's painting).
    QPointer<QWidget> m_clip;
    QList<QPointer<QWidget>> m_watched;
    QPoint m_placed;
    qreal m_cornerRadius = 0;
    quint64 m_pageWindow = 0;
    // Set while the keyboard comes back from the helper, so it is not handed straight back.
    bool m_focusReturning = false;
};

} // namespace tarnwick::webview
