#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace tarnwick {

// The program's own addresses (invites, the sign-in callback) and who takes each: every feature that
// answers an address adds its handler at assembly, so an address that arrives while the program sits in
// the tray, before any screen is built, is still taken. Main thread.
class LinkHandlers final
{
public:
    // Whether the handler took the address; one that did not leaves it to the next.
    using Handler = std::function<bool(const QUrl&)>;

    explicit LinkHandlers(QString scheme);

    // The scheme of the program's own addresses.
    const QString& scheme() const { return m_scheme; }

    void add(Handler handler);

    // Hands an address of our scheme to the handlers in the order they were added, until one takes it;
    // whether one did. An address of another scheme reaches none.
    bool handle(const QUrl& url) const;

private:
    QString m_scheme;
    std::vector<Handler> m_handlers;
};

} // namespace tarnwick
