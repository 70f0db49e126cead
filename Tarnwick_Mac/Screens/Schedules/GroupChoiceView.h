#pragma once

#include "TarnwickDesign/ImageAssets.h"
#include "Tarnwick_Mac/AppGroups/AppGroup.h"

#include <QAbstractButton>

namespace tarnwick {

class ThemedLabel;

// One selectable app group in the editors' group lists: its name and a one-line summary of what it
// locks, on a card that is ringed when selected and lightens under the pointer. Reports clicks; the
// model decides what is selected.
class GroupChoiceView final : public QAbstractButton
{
    Q_OBJECT
public:
    GroupChoiceView(const AppGroup& group, QWidget* parent = nullptr);

    const AppGroup& group() const { return m_group; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // "3 apps · 2 websites", or what an allow list lets through.
    static QString summary(const AppGroup& group);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    AppGroup m_group;
    bool m_selected = false;
    ThemedLabel* m_name;
    ThemedLabel* m_summary;
};

// The 40-point rounded tile behind a row's 28-point icon.
class IconTileView final : public QWidget
{
    Q_OBJECT
public:
    IconTileView(ImageResource image, QWidget* parent = nullptr);
    QSize sizeHint() const override { return { tileSide, tileSide }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int tileSide = 40;
    static constexpr double tileRadius = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarnwick
