#pragma once

#include "TarnwickCore/Filterable.h"

#include <QScrollArea>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace tarnwick {

class FilterSelectionButton;

// A sideways-scrolling row of chips that narrows a list to one category: "All" first, then one chip per
// item. The selection is the caller's: the key of the chosen item, or nothing for "All". Clicking the
// chosen chip again keeps it; only "All" clears the selection.
class FilterSelectionView final : public QScrollArea
{
    Q_OBJECT
public:
    // One item of the row, taken from anything Filterable.
    struct Item
    {
        QString filterKey;
        QString title;
        // Gives the title in the current language; the row asks again on a change of language.
        std::function<QString()> retitle;
        template <typename F>
        requires std::is_base_of_v<Filterable, F>
        static Item from(const F& filterable)
        {
            return { filterable.filterKey(), filterable.title(),
                [filterable] { return filterable.title(); } };
        }
        bool operator==(const Item& other) const
        {
            return filterKey == other.filterKey && title == other.title;
        }
    };

    FilterSelectionView(
        std::vector<Item> items, std::optional<QString> selectedKey, QWidget* parent = nullptr);

    const std::vector<Item>& items() const { return m_items; }
    const std::optional<QString>& selectedKey() const { return m_selected; }
    void setSelectedKey(const std::optional<QString>& key);
    // The chips, "All" first.
    std::vector<FilterSelectionButton*> chips() const { return m_chips; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // Nothing means "All".
    void selectedKeyChanged(const std::optional<QString>& key);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void sync();
    void choose(const std::optional<QString>& key);

    std::vector<Item> m_items;
    std::optional<QString> m_selected;
    std::vector<FilterSelectionButton*> m_chips;
};

} // namespace tarnwick
