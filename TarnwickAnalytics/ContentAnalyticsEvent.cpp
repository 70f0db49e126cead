/*
 * Builds the two content events and turns them into a name and parameters. Each factory sets the
 * kind and fills the fields that name() and parameters() later read for that kind. m_category is
 * shared: optional for an opened item, filled for a selected category.
 */
#include "TarnwickAnalytics/ContentAnalyticsEvent.h"

namespace tarnwick {
ContentAnalyticsEvent ContentAnalyticsEvent::opened(
    QString contentType, std::optional<QString> contentId, std::optional<QString> category)
{
    ContentAnalyticsEvent event(Kind::opened);
    event.m_contentType = std::move(contentType);
    event.m_contentId = std::move(contentId);
    event.m_category = std::move(category);
    return event;
}

ContentAnalyticsEvent ContentAnalyticsEvent::categorySelected(QString category)
{
    ContentAnalyticsEvent event(Kind::categorySelected);
    event.m_category = std::move(category);
    return event;
}

QString ContentAnalyticsEvent::name() const
{
    // Treats each kind other than opened as a category selection, so a third kind would need its
    // own branch here.
    return m_kind == Kind::opened ? QStringLiteral("content_opened")
                                  : QStringLiteral("content_category_selected");
}

AnalyticsParameters ContentAnalyticsEvent::parameters() const
{
    // The factory sets m_category for this kind, so the empty fallback merely spares an unchecked
    // access.
    if (m_kind == Kind::categorySelected)
        return { { QStringLiteral("category"), m_category.value_or(QString()) } };
    // An opened item may lack an id or a category; both travel as optionals, whereas the content
    // type is wrapped as a value even when its text is empty.
    return compactAnalyticsParameters({
        { QStringLiteral("content_type"), AnalyticsValue(m_contentType) },
        { QStringLiteral("content_id"), optionalAnalyticsValue(m_contentId) },
        { QStringLiteral("category"), optionalAnalyticsValue(m_category) },
    });
}

} // namespace tarnwick
