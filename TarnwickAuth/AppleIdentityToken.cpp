/*
 * Decodes the token bytes strictly, throwing one error kind for both absent and malformed input.
 */
#include "TarnwickAuth/AppleIdentityToken.h"

#include "TarnwickAuth/AuthError.h"

#include <QStringDecoder>

namespace tarnwick {

QString appleIdentityToken(const std::optional<QByteArray>& credentialToken)
{
    if (!credentialToken)
        throw AuthError::of(AuthError::Kind::invalidOAuthCredentials);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Converting to QString is what runs the decoding, so it must happen before hasError() is
    // asked.
    const QString token = decoder.decode(*credentialToken);
    if (decoder.hasError())
        throw AuthError::of(AuthError::Kind::invalidOAuthCredentials);
    return token;
}

} // namespace tarnwick
