#pragma once

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeColours.h"

#include <QList>
#include <QScrollArea>
#include <optional>

namespace tarnwick {

class ButtonView;
class ColumnView;
class ListKeyboard;
class MotionSlot;
class ThemedLabel;

// The frame of the pages that list things on one card (schedules, time limits): a column at most
// `maxWidth` wide that scrolls without bars, holding a banner with one button, the page's notes, and
// a card of rows or of one row saying why the list is empty.
class CardListPage : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int maxWidth = 720;

protected:
    CardListPage(const QString& name, QWidget* parent);

    ColumnView* column() const { return m_column; }
    // The banner over the page; its one button is returned for the page to wire.
    ButtonView* addBanner(const LocalizedText& title, const LocalizedText& subtitle,
        const LocalizedText& buttonText, const QString& buttonName);
    // An icon before a line that wraps across the column; hidden and shown as one.
    ThemedLabel* addNote(ImageResource icon, ColourToken iconColour, Qt::Alignment alignment,
        const QString& lineName, QWidget** row);
    // The card the rows go in.
    void addCard(const LocalizedText& title);
    QWidget* card() const { return m_card; }
    // After the rows changed: the card's height moves to its new one (0.3 s, ease-in-out) instead of
    // jumping, and what is below slides along.
    void slideRows();
    // Hides the card (and its rows) while the page shows something else in its place.
    void setCardVisible(bool visible);
    // Text below or between the parts, lined up with the card's edges rather than its shadow's.
    void addText(QWidget* text);
    // Takes the shown rows out; they are deleted later, as one of them may be sending the change.
    void clearRows();
    // `keyTarget`, the row's focusable part, joins the list's keyboard (arrows, Home, End, Return).
    void addRow(QWidget* row, QWidget* keyTarget = nullptr);
    void addEmptyRow(const LocalizedText& title, const LocalizedText& subtitle, const QString& name);
    // Hands the column to the scroll area once the page's parts are in it: the area takes its size
    // from what the column holds at that moment.
    void finishContent();

    void changeEvent(QEvent* event) override;

private:
    void alignTexts();
    void standNow(QWidget* row);

    QWidget* m_holder;
    ColumnView* m_column;
    ColumnView* m_list = nullptr;
    MotionSlot* m_rows = nullptr;
    ListKeyboard* m_keys = nullptr;
    QWidget* m_card = nullptr;
    // The rows' height when they were last cleared, for the slide to the new rows' height.
    std::optional<int> m_heightBefore;
    QList<QWidget*> m_texts;
};

} // namespace tarnwick
