#pragma once

#include "TarnwickApp/Garden/BerryGardenViewModel.h"
#include "TarnwickCore/Clock.h"

#include <QPointer>
#include <QScrollArea>
#include <memory>

class QComboBox;

namespace tarnwick {

class BerryGardenCanvas;
class BerryGardenController;
class BerryGrowthBanner;
class BerryMotion;
class BerryNextVisitor;
class BerryTotalView;
class ButtonView;
class Capsule;
class ColumnView;
class RowView;
class GardenCardView;
class SelectorView;
class ThemedLabel;

// The Berries page: the garden with its ripe berries, the headline and "Pick all", the totals, the next
// visitor, a chooser of four sections and the fine print, with the garden's card over it all while the
// controller holds one. The page owns its garden controller; the view model, and so the chosen
// section, outlive it. Leaving the page closes the garden; minimising the window only stops its frames.
class BerryGardenPageView final : public QScrollArea
{
    Q_OBJECT

public:
    BerryGardenPageView(BerryGardenViewModel& viewModel, std::unique_ptr<BerryGardenController> controller,
        const Clock& clock, TimerFactory& timers, QWidget* parent = nullptr);
    ~BerryGardenPageView() override;

    BerryGardenController& controller() const { return *m_controller; }
    BerryGardenCanvas& canvas() const { return *m_canvas; }
    QWidget* sectionView() const { return m_section; }
    // The frames every moving piece of the page follows.
    BerryMotion& motion() const { return *m_motion; }

protected:
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render(const BerryGardenViewModel::State& state);
    void renderSection(const BerryGardenViewModel::State& state);
    void updateChooser();
    void updatePickAll();
    // `pageWidth`: the width the page's column gets.
    void updateTotalsRow(int pageWidth);
    void updateBanner();
    void updateCard();
    void placeOverlays();
    void updateOnScreen();

    BerryGardenViewModel& m_viewModel;
    std::unique_ptr<BerryGardenController> m_controller;
    const Clock& m_clock;
    TimerFactory& m_timers;
    BerryMotion* m_motion = nullptr;
    ColumnView* m_column = nullptr;
    Capsule* m_stage = nullptr;
    QWidget* m_gardenFrame = nullptr;
    BerryGardenCanvas* m_canvas = nullptr;
    BerryGrowthBanner* m_banner = nullptr;
    ThemedLabel* m_headline = nullptr;
    ThemedLabel* m_hint = nullptr;
    RowView* m_totalsRow = nullptr;
    RowView* m_textsAndButton = nullptr;
    RowView* m_figures = nullptr;
    ButtonView* m_pickAll = nullptr;
    BerryTotalView* m_picked = nullptr;
    BerryTotalView* m_weight = nullptr;
    BerryNextVisitor* m_next = nullptr;
    QComboBox* m_menu = nullptr;
    SelectorView* m_selector = nullptr;
    QWidget* m_selectorRow = nullptr;
    QWidget* m_sectionArea = nullptr;
    QWidget* m_section = nullptr;
    QPointer<GardenCardView> m_card;
    std::optional<BerryGardenViewModel::State> m_shown;
};

} // namespace tarnwick
