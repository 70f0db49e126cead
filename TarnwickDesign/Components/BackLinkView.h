#pragma once

#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QAbstractButton>

namespace tarnwick {

// The link back from a detail page to the page it opened from: a chevron and that page's name in the
// link colour, clickable over its whole rectangle. Escape is the caller's, since only it knows when the
// detail is the front-most thing.
class BackLinkView final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit BackLinkView(ThemedLabel::Text text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int chevronSize = 12;

    // Over shadowed cards: the link starts where their faces do, not at their shadows' edge.
    void alignWithCards();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void nameForAccessibility();

    ThemedLabel::Text m_text;
    bool m_alignsWithCards = false;
};

} // namespace tarnwick
