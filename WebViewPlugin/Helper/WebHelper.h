#pragma once

#include "WebViewPlugin/WebChannel.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <deque>
#include <map>
#include <memory>

class QLocalSocket;
class QWindow;

namespace tarnwick::webview {

class EngineSession;
class EngineSurface;

// The helper's side of the channel: it makes a web view for each one the program opens, tells the
// program what happens in it, and ends the process when the program lets it go or its last view closes.
class WebHelper final : public QObject
{
    Q_OBJECT
public:
    explicit WebHelper(QLocalSocket* socket);
    ~WebHelper() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readAvailable();
    // Handles the messages read so far, in order.
    void drain();
    void handle(const QCborMap& message);
    void send(const QCborMap& message);
    void open(quint32 id, const QCborMap& message);
    void close(quint32 id);
    // Tells the program which X window shows the view.
    void reportWindow(quint32 id, EngineSurface* surface);
    // Asks the program about a navigation and waits for its answer a bounded time; no answer refuses it.
    bool ask(quint32 id, const NavigationRequest& request);
    void end();

    QLocalSocket* m_socket;
    channel::FrameReader m_reader;
    std::deque<QCborMap> m_queued;
    std::map<quint32, EngineSurface*> m_surfaces;
    // The program's windows the views sit in, and the views that are windows of their own.
    std::map<quint32, QWindow*> m_hosts;
    // Where each held view's window sits in the program's clip window: above it by the part scrolled away.
    std::map<quint32, QPoint> m_places;
    QSet<quint32> m_alone;
    QHash<qint64, std::weak_ptr<EngineSession>> m_sessions;
    qint64 m_nextRequest = 1;
    bool m_draining = false;
    bool m_asking = false;
    bool m_ended = false;
};

} // namespace tarnwick::webview
