#include "TarnwickApp/Shell/LinkHandlers.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The handlers are asked in the order added until one takes the address; an address of another scheme
// reaches none of them.
TEST(LinkHandlers, TheFirstHandlerThatTakesAnAddressEndsTheSearch)
{
    LinkHandlers links(QStringLiteral("tarnwick-mac"));
    QStringList asked;
    const auto handler = [&asked](const char* name, const char* host) {
        return [&asked, name, host](const QUrl& url) {
            asked << QString::fromLatin1(name);
            return url.host() == QLatin1String(host);
        };
    };
    links.add(handler("invites", "friend-invite"));
    links.add(handler("account", "auth-callback"));
    links.add(handler("late", "auth-callback"));

    EXPECT_TRUE(links.handle(QUrl(QStringLiteral("tarnwick-mac://auth-callback#token"))));
    EXPECT_EQ(asked, (QStringList { QStringLiteral("invites"), QStringLiteral("account") }));

    asked.clear();
    EXPECT_FALSE(links.handle(QUrl(QStringLiteral("tarnwick-mac://open"))));
    EXPECT_EQ(asked.size(), 3);

    asked.clear();
    EXPECT_FALSE(links.handle(QUrl(QStringLiteral("https://friend-invite?code=AB12"))));
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace
} // namespace tarnwick
