/*
 * Declares a small event value for opening content or choosing a category. A factory fixes the
 * kind and fills the matching fields, and the const accessors then expose the result.
 */
#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

#include <QString>
#include <optional>

namespace tarnwick {

// Which content the user opens.
class ContentAnalyticsEvent final : public AnalyticsEventRepresentable
{
public:
    enum class Kind
    {
        opened,
        categorySelected
    };

    static ContentAnalyticsEvent opened(
        QString contentType, std::optional<QString> contentId, std::optional<QString> category);
    static ContentAnalyticsEvent categorySelected(QString category);

    Kind kind() const { return m_kind; }
    QString name() const override;
    AnalyticsParameters parameters() const override;

private:
    // Private so that a kind is paired with its fields inside the factories.
    explicit ContentAnalyticsEvent(Kind kind)
        : m_kind(kind)
    { }
    Kind m_kind;
    QString m_contentType;
    // Stays empty for categorySelected, whose factory takes no id.
    std::optional<QString> m_contentId;
    std::optional<QString> m_category;
};

} // namespace tarnwick
