#pragma once

#include "TarnwickDesign/Components/SelectorEntry.h"

#include <QWidget>
#include <optional>
#include <vector>

namespace tarnwick {

class SegmentedTrack;

// A row of mutually exclusive options on a rounded track, 33 points high. The selection belongs to the
// caller: a click on an option sets it (sliding the plate over 0.3 s) and announces it; a selection
// that equals no entry shows no plate. In a disabled container the options other than the selected one
// are dimmed.
class SelectorView final : public QWidget
{
    Q_OBJECT
public:
    SelectorView(
        std::vector<SelectorEntry> entries, std::optional<SelectorEntry> selected, QWidget* parent = nullptr);
    static SelectorView* twoEntries(const SelectorEntry& first, const SelectorEntry& second,
        std::optional<SelectorEntry> selected, QWidget* parent = nullptr);

    const std::vector<SelectorEntry>& entries() const { return m_entries; }
    const std::optional<SelectorEntry>& selectedEntry() const { return m_selected; }
    // Set by the caller: the plate moves at once.
    void setSelectedEntry(const std::optional<SelectorEntry>& entry);
    SegmentedTrack* track() const { return m_track; }

    static constexpr int trackHeight = 33;

Q_SIGNALS:
    void selectedEntryChanged(const tarnwick::SelectorEntry& entry);

protected:
    void changeEvent(QEvent* event) override;

private:
    void select(const SelectorEntry& entry, bool animate);
    std::optional<int> indexOfSelection() const;
    void rebuild();

    std::vector<SelectorEntry> m_entries;
    std::optional<SelectorEntry> m_selected;
    SegmentedTrack* m_track;
};

} // namespace tarnwick
