/*
 * Reads invite codes and locker ids out of typed or pasted text. The friend and locker functions
 * are thin entries to the same helpers, and their parse functions differ only in the InviteInput
 * they pass. parseInviteInput decides whether the text is a link, has its query split into decoded
 * items, and the chosen value ends in normalizeCode or uuidText, which accept or refuse it whole.
 */
#include "TarnwickCore/Social/InviteCode.h"

#include "TarnwickCore/Uuid.h"

#include <QUrl>

namespace tarnwick {
namespace {

constexpr int codeLength = 8;

const QString& alphabet()
{
    // I, L, O, 0 and 1 are absent, so a code containing one of them is refused, not corrected.
    static const QString characters = QStringLiteral("ABCDEFGHJKMNPQRSTUVWXYZ23456789");
    return characters;
}

std::optional<QString> normalizeCode(const QString& text)
{
    // Upper-casing comes before the checks because the alphabet has capitals only and because it
    // can change the length. " abcd2345 " becomes "ABCD2345"; "ABCD-2345" has nine characters and
    // gives nothing.
    const QString code = text.trimmed().toUpper();
    if (code.size() != codeLength)
        return std::nullopt;
    for (QChar c : code)
        if (!alphabet().contains(c))
            return std::nullopt;
    return code;
}

std::optional<QString> uuidText(const QString& text)
{
    // Only the plain hyphenated form counts as a locker id.
    if (text.size() != 36)
        return std::nullopt;
    if (const auto id = parseUuid(text))
        return uuidString(*id);
    return std::nullopt;
}

// The query items of a query text, keeping items that have no "=" apart from items with an empty value.
QList<std::pair<QString, std::optional<QString>>> queryItems(const QString& query)
{
    QList<std::pair<QString, std::optional<QString>>> items;
    // Splitting an empty text would yield one item with an empty name.
    if (query.isEmpty())
        return items;
    for (const QString& part : query.split(u'&')) {
        // The cut happens before decoding, so an encoded "%26" or "%3D" stays inside its value.
        // Only the first "=" separates: "code=a=b" has the value "a=b".
        const qsizetype equals = part.indexOf(u'=');
        const auto decode = [](const QString& text) {
            QString plain = text;
            return QUrl::fromPercentEncoding(plain.toUtf8());
        };
        if (equals < 0)
            items.push_back({ decode(part), std::nullopt });
        else
            items.push_back({ decode(part.left(equals)), decode(part.mid(equals + 1)) });
    }
    return items;
}

std::optional<QString> inviteFromQueryItems(
    const QList<std::pair<QString, std::optional<QString>>>& items, InviteInput accepts)
{
    for (const auto& [name, value] : items) {
        if (name != u"code")
            continue;
        // An unusable code is final and the id is not tried: "code=&id=..." gives nothing, while
        // "code&id=..." goes on to the id.
        if (value)
            return normalizeCode(*value);
        break;
    }
    if (accepts != InviteInput::codeOrLockerId)
        return std::nullopt;
    for (const auto& [name, value] : items) {
        if (name != u"id")
            continue;
        if (value)
            return uuidText(*value);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> parseInviteInput(const QString& input, InviteInput accepts)
{
    const QString text = input.trimmed();
    const QUrl url(text, QUrl::StrictMode);
    if (accepts == InviteInput::code) {
        // Any text with a "code" query item reads as a link, with or without scheme and host.
        if (url.isValid() && url.hasQuery()) {
            for (const auto& [name, value] : queryItems(url.query(QUrl::FullyEncoded))) {
                if (name != u"code")
                    continue;
                if (value)
                    return normalizeCode(*value);
                break;
            }
        }
        // Reached by plain codes and by links without a "code" value; the latter give nothing, as
        // "?" is not in the alphabet.
        return normalizeCode(text);
    }
    // Here a link needs a scheme: "example.com/?code=ABCD2345" is taken as plain text and gives
    // nothing, although InviteInput::code accepts it.
    if (url.isValid() && !url.scheme().isEmpty())
        return inviteFromQueryItems(queryItems(url.query(QUrl::FullyEncoded)), accepts);
    if (const auto code = normalizeCode(text))
        return code;
    if (accepts == InviteInput::codeOrLockerId)
        return uuidText(text);
    return std::nullopt;
}

const QString& FriendInviteCode::allowedCharacters()
{
    return alphabet();
}

std::optional<QString> FriendInviteCode::normalize(const QString& text)
{
    return normalizeCode(text);
}

std::optional<QString> FriendInviteCode::parse(const QString& input)
{
    return parseInviteInput(input, InviteInput::code);
}

const QString& LockerInviteCode::allowedCharacters()
{
    return alphabet();
}

std::optional<QString> LockerInviteCode::normalize(const QString& text)
{
    return normalizeCode(text);
}

std::optional<QString> LockerInviteCode::codeFromQueryItems(
    const QList<std::pair<QString, std::optional<QString>>>& items)
{
    return inviteFromQueryItems(items, InviteInput::codeOrLockerId);
}

std::optional<QString> LockerInviteCode::parse(const QString& input)
{
    return parseInviteInput(input, InviteInput::codeOrLockerId);
}

} // namespace tarnwick
