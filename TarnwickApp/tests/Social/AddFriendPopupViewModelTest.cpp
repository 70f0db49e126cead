/*
 * Checks how a friend invite code gets from typed text or an opened address to the pages of the
 * add-friend popup, and how the user's own code is copied. The popup tests pass in makeLookup,
 * whose fake requests note the code they were asked for in the fixture's lookedUp list, which
 * shows whether and how often a lookup ran. Those requests are coroutines, so a test calls the
 * popup, processes events and then reads the page. Code extraction and address reading need no
 * fixture and compare plain input with output.
 */
#include "TarnwickApp/Social/AddFriendPopupViewModel.h"

#include "TarnwickApp/Social/FriendInviteAddress.h"
#include "TarnwickApp/Social/InviteFriendViewModel.h"
#include "TarnwickCore/Social/FriendError.h"
#include "TestSupport/TestSupport.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tarnwick;
using PageKind = AddFriendPage::Kind;

namespace {

struct CodeCase
{
    const char* text;
    // No value means that the text must be refused.
    std::optional<const char*> code;
};

struct AddFriendPopupTest : ::testing::Test
{
    QStringList lookedUp;
    int closed = 0;
    FriendInvitePreview preview { QUuid::createUuid(), QStringLiteral("<i>Ada</i>"), QString(),
        FriendInvitePreview::Status::none };

    // The returned maker captures the fixture, so a popup built with it must not outlive the test.
    // The code is noted before the preview is returned, which makes lookedUp hold the code as the
    // popup normalized it, not as it was typed.
    AddFriendPopupViewModel::MakeLookup makeLookup()
    {
        return [this](const QString& code) {
            return std::make_unique<AddFriendViewModel>(
                code, true,
                [this](QString asked) -> QCoro::Task<FriendInvitePreview> {
                    lookedUp << asked;
                    co_return preview;
                },
                [](QString) -> QCoro::Task<FriendRequestResult> { co_return FriendRequestResult::sent; });
        };
    }
};

} // namespace

TEST(AddFriendCodeTest, ExtractsTheCodeFromACodeOrALink)
{
    // Accepted codes come out trimmed and in capitals, whether bare or taken from the code
    // parameter. A code found in a link must still be valid itself: "nope" and an empty parameter
    // are refused just like the seven-character "K7M2PQR".
    const CodeCase cases[] = {
        { "K7M2PQRS", "K7M2PQRS" },
        { "  k7m2pqrs\n", "K7M2PQRS" },
        { "https://example.com/friend-invite?code=k7m2pqrs", "K7M2PQRS" },
        { "  tarnwick-mac://friend-invite?code=K7M2PQRS  ", "K7M2PQRS" },
        { "tarnwick.app/friend-invite?code=k7m2pqrs", "K7M2PQRS" }, // no scheme
        { "?code=k7m2pqrs", "K7M2PQRS" },
        { "https://example.com/friend-invite?code=nope", std::nullopt },
        { "https://example.com/friend-invite?code=", std::nullopt },
        { "K7M2PQR", std::nullopt },
        { "K7M2PQRI", std::nullopt }, // I is not in the alphabet
        { "   ", std::nullopt },
        { "", std::nullopt },
    };
    for (const CodeCase& c : cases) {
        const auto code = AddFriendPopupViewModel::extractCode(QString::fromUtf8(c.text));
        // Must be an assertion that ends the test, because the line comparing the texts
        // dereferences c.code on the strength of it.
        ASSERT_EQ(code.has_value(), c.code.has_value()) << c.text;
        if (code) {
            EXPECT_EQ(*code, QString::fromLatin1(*c.code)) << c.text;
        }
    }
}

TEST_F(AddFriendPopupTest, AValidCodeSkipsTheFormAndAnInvalidOneWaitsWithoutAMessage)
{
    AddFriendPopupViewModel valid(QStringLiteral("k7m2pqrs"), makeLookup(), {});
    test::processEvents();
    EXPECT_EQ(lookedUp, QStringList { QStringLiteral("K7M2PQRS") });
    ASSERT_TRUE(valid.state().page.has_value());
    EXPECT_EQ(valid.state().page->kind, PageKind::preview);

    // The same constructor argument, but no code can be read from it: the text lands in the field
    // and the error flag stays off, since nobody has submitted anything yet.
    AddFriendPopupViewModel invalid(QStringLiteral("hello?"), makeLookup(), {});
    EXPECT_FALSE(invalid.state().page.has_value());
    EXPECT_EQ(invalid.state().input, QStringLiteral("hello?"));
    EXPECT_FALSE(invalid.state().isInputInvalid);
}

TEST_F(AddFriendPopupTest, SubmitKeepsTheRawTextAndTryAnotherCodeReturnsToIt)
{
    AddFriendPopupViewModel popup(std::nullopt, makeLookup(), [this] { ++closed; });
    EXPECT_FALSE(popup.state().canFind());
    popup.setInput(QStringLiteral("   "));
    EXPECT_TRUE(popup.state().canFind()) << "white space counts as content";
    popup.submit();
    EXPECT_TRUE(popup.state().isInputInvalid);
    popup.setInput(QStringLiteral("still wrong"));
    EXPECT_TRUE(popup.state().isInputInvalid) << "only the next submit clears it";

    // The blanks around the link matter: the lookup ignores them, yet the field must give them
    // back unchanged after tryAnotherCode.
    const QString link = QStringLiteral(" https://example.com/friend-invite?code=k7m2pqrs ");
    popup.setInput(link);
    popup.submit();
    test::processEvents();
    EXPECT_FALSE(popup.state().isInputInvalid);
    ASSERT_TRUE(popup.state().page.has_value());
    popup.sendRequest();
    test::processEvents();
    EXPECT_EQ(popup.state().page->kind, PageKind::sent);

    popup.tryAnotherCode();
    EXPECT_FALSE(popup.state().page.has_value());
    EXPECT_EQ(popup.state().input, link);
    popup.submit();
    test::processEvents();
    EXPECT_EQ(lookedUp.size(), 2) << "the same code is looked up afresh";
    popup.close();
    EXPECT_EQ(closed, 1);
}

TEST(FriendInviteAddressTest, ReadsTheCodeOfOurOwnInviteAddressesOnly)
{
    const QString scheme = QStringLiteral("tarnwick-mac");
    EXPECT_EQ(friendInviteText(QUrl(QStringLiteral("tarnwick-mac://friend-invite?code=k7m2pqrs")), scheme),
        QStringLiteral("k7m2pqrs"));
    // The value is percent-decoded but not checked for being a code, so %3Cb%3E arrives as literal
    // markup text.
    EXPECT_EQ(friendInviteText(QUrl(QStringLiteral("tarnwick-mac://friend-invite?code=%3Cb%3E")), scheme),
        QStringLiteral("<b>"));
    // Equal to an empty string, not to no value: an invite address without a code is still
    // recognized as ours, while a foreign host or scheme gives no value at all.
    EXPECT_EQ(friendInviteText(QUrl(QStringLiteral("tarnwick-mac://friend-invite")), scheme), QString());
    EXPECT_FALSE(friendInviteText(QUrl(QStringLiteral("tarnwick-mac://auth-callback?code=X")), scheme));
    EXPECT_FALSE(friendInviteText(QUrl(QStringLiteral("https://friend-invite?code=X")), scheme));
}

TEST(InviteFriendViewModelTest, CopiesTheCodeOrTheLinkOnlyOnceLoadedAndKeepsTheCodeAfterAFailure)
{
    QStringList clipboard;
    bool fail = false;
    InviteFriendViewModel model(
        [&]() -> QCoro::Task<QString> {
            // Thrown inside a coroutine, so the error surfaces when load awaits the task. The flag
            // is read on each call, which lets one model first succeed and then fail.
            if (fail)
                throw FriendError(FriendError::Kind::notFound);
            co_return QStringLiteral("K7M2PQRS");
        },
        [&](const QString& text) { clipboard << text; }, {});
    // Before the first load there is no code, so copying must neither touch the clipboard nor mark
    // anything as copied.
    model.copyCode();
    EXPECT_TRUE(clipboard.isEmpty());
    EXPECT_FALSE(model.state().copied);

    test::run(model.load());
    model.copyLink();
    ASSERT_EQ(clipboard.size(), 1);
    const QUrl link(clipboard.last());
    EXPECT_EQ(link.path(), QStringLiteral("/friend-invite"));
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("code")), QStringLiteral("K7M2PQRS"));
    EXPECT_EQ(model.state().copied, InviteFriendViewModel::CopiedItem::link);
    model.copyCode();
    EXPECT_EQ(clipboard.last(), QStringLiteral("K7M2PQRS"));
    EXPECT_EQ(model.state().copied, InviteFriendViewModel::CopiedItem::code);

    fail = true;
    test::run(model.load());
    EXPECT_EQ(model.state().code, QStringLiteral("K7M2PQRS"));
    EXPECT_FALSE(model.state().errorText.isEmpty());
}
