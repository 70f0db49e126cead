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

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void nameForAccessibility();
    void alignWithCards();

    ThemedLabel::Text m_text;
};

} // namespace tarnwick
