#pragma once

#include "WebViewPlugin/WebSurface.h"

#include <QCborMap>
#include <QHash>
#include <QWidget>

class QWindow;

namespace tarnwick::webview {

class RemoteWebEngine;

// The program's side of one web view: a holder for the helper's window, and the handlers it is told of.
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
    void evaluate(const QString& script, std::function<void(const QVariant&)> done) override;

    // The helper's window inside this one, once it told its id; null before or where windows of another
    // process cannot be embedded.
    QWidget* container() const { return m_container; }

private:
    friend class RemoteWebEngine;
    void receive(const QCborMap& message);
    // The helper went away: a load in progress fails and pending scripts answer nothing.
    void helperLost();
    void embed(quint64 windowId);
    void replayWheel(const QCborMap& message);
    QCborMap message(const char* type) const;

    RemoteWebEngine* m_engine;
    quint32 m_id;
    SurfaceHandlers m_handlers;
    QWidget* m_container = nullptr;
    QWindow* m_foreign = nullptr;
    QHash<qint64, std::function<void(const QVariant&)>> m_pending;
    qint64 m_nextRequest = 1;
    bool m_loading = false;
    bool m_lost = false;
};

} // namespace tarnwick::webview
