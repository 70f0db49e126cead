/*
 * Gives the widgets of the articles screens fixed object names, kept in one place so that the code
 * setting a name and the code looking it up share one constant. The constants are inline, so each
 * is a single object across the source files that include the header, and QStringLiteral builds
 * its characters at compile time.
 */
#pragma once

#include <QString>

// Object names of the articles screens, so tests find their parts as a user would.
namespace tarnwick::ArticlesIds {

inline const QString page = QStringLiteral("articlesPage");
inline const QString loading = QStringLiteral("articlesLoading");
inline const QString error = QStringLiteral("articlesError");
inline const QString errorMessage = QStringLiteral("articlesErrorMessage");
inline const QString retry = QStringLiteral("articlesRetry");
inline const QString featuredTitle = QStringLiteral("articlesFeaturedTitle");
inline const QString featured = QStringLiteral("articlesFeatured");
inline const QString featuredPager = QStringLiteral("articlesFeaturedPager");
// Not unique: the carousel gives this name to each card it makes, so a lookup by name can match
// several.
inline const QString featuredCard = QStringLiteral("articlesFeaturedCard");
// Shared by the dots in the same way; a dot is told apart by its position or its accessible name,
// the article's title.
inline const QString featuredDot = QStringLiteral("articlesFeaturedDot");
inline const QString filter = QStringLiteral("articlesFilter");
inline const QString emptyRow = QStringLiteral("articlesEmptyRow");
inline const QString row = QStringLiteral("articleRow");
inline const QString rowButton = QStringLiteral("articleRowButton");
inline const QString rowTitle = QStringLiteral("articleRowTitle");
inline const QString reader = QStringLiteral("articleReader");
inline const QString readerBack = QStringLiteral("articleReaderBack");
inline const QString readerPicture = QStringLiteral("articleReaderPicture");
inline const QString readerTitle = QStringLiteral("articleReaderTitle");
inline const QString readerDate = QStringLiteral("articleReaderDate");
inline const QString readerSpinner = QStringLiteral("articleReaderSpinner");
inline const QString readerError = QStringLiteral("articleReaderError");
inline const QString readerErrorMessage = QStringLiteral("articleReaderErrorMessage");
inline const QString readerRetry = QStringLiteral("articleReaderRetry");
inline const QString readerWebView = QStringLiteral("articleReaderWebView");
inline const QString readerNoWebView = QStringLiteral("articleReaderNoWebView");
inline const QString screen = QStringLiteral("articlesScreen");

} // namespace tarnwick::ArticlesIds
