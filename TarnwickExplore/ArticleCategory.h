#pragma once

#include "TarnwickCore/Filterable.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// The category of an article; listed by the articles page's filter chips.
class ArticleCategory final : public Filterable
{
public:
    enum class Kind
    {
        news,
        tips,
        science,
        wellness,
        misc
    };

    ArticleCategory(Kind kind)
        : m_kind(kind)
    { }

    // Exact match of a raw value ("news", "tips", "science", "wellness", "misc"); anything else is none.
    static std::optional<ArticleCategory> fromRawValue(const QString& raw);
    // In declaration order.
    static const std::vector<ArticleCategory>& all();

    Kind kind() const { return m_kind; }
    QString rawValue() const;
    QString filterKey() const override { return rawValue(); }
    QString title() const override;

    bool operator==(const ArticleCategory& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace tarnwick
