/*
 * Declares the error value that tells why an article did not open, with the slug, locale or
 * exception that belongs to its kind. Code outside the class makes one through a static factory
 * and reads it through the overrides. The texts are worked out at each call and not stored, so a
 * localized text is looked up when it is asked for.
 */
#pragma once

#include "TarnwickCore/DetailedError.h"

#include <QString>
#include <exception>

namespace tarnwick {

// Why an article could not be opened.
class ExploreError final : public NewAppDetailedError
{
public:
    // A new kind needs its own case in id(), message() and details(), which otherwise return an
    // empty string for it.
    enum class Kind
    {
        articleNotFound,
        articleNotFoundForLocale,
        articleLoadError,
        articleStringParseFailed
    };

    static ExploreError articleNotFound(QString slug);
    static ExploreError articleNotFoundForLocale(QString slug, QString locale);
    static ExploreError articleLoadError(std::exception_ptr error);
    static ExploreError articleStringParseFailed();

    Kind kind() const { return m_kind; }
    // Empty for articleLoadError and articleStringParseFailed.
    const QString& slug() const { return m_slug; }
    // Filled only by articleNotFoundForLocale().
    const QString& locale() const { return m_locale; }
    // The underlying failure of articleLoadError.
    const std::exception_ptr& underlyingError() const { return m_error; }

    QString typeName() const override { return QStringLiteral("ExploreError"); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("Explore"); }
    QString title() const override;
    QString message() const override;
    QString details() const override;
    std::optional<QString> recoverySuggestion() const override;

private:
    // Private, so that only the factories pair a kind with its fields.
    ExploreError(Kind kind, QString slug, QString locale, std::exception_ptr error);
    Kind m_kind;
    QString m_slug;
    QString m_locale;
    std::exception_ptr m_error;
};

} // namespace tarnwick
