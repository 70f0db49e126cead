#pragma once

#include <QString>

// Object names of the packs page, so tests find their parts as a user would.
namespace tarnwick::PacksIds {

inline const QString page = QStringLiteral("packsPage");
inline const QString signedOut = QStringLiteral("packsSignedOut");
inline const QString signIn = QStringLiteral("packsSignIn");
inline const QString loading = QStringLiteral("packsLoading");
inline const QString error = QStringLiteral("packsError");
inline const QString errorMessage = QStringLiteral("packsErrorMessage");
inline const QString retry = QStringLiteral("packsRetry");
inline const QString webView = QStringLiteral("packsWebView");
inline const QString noWebView = QStringLiteral("packsNoWebView");

} // namespace tarnwick::PacksIds
