#pragma once

#include "TarnwickApp/Home/DesktopWatchNoticeViewModel.h"

#include <QWidget>

namespace tarnwick {

class ButtonView;
class ThemedLabel;

namespace DesktopWatchBannerIds {
inline constexpr auto banner = "home-desktop-watch-banner";
inline constexpr auto howTo = "home-desktop-watch-how-to";
inline constexpr auto explanation = "home-desktop-watch-explanation";
inline constexpr auto turnOn = "home-desktop-watch-turn-on";
} // namespace DesktopWatchBannerIds

// Says on Home that native Wayland windows are not watched on this desktop, with the one button that
// explains how to turn it on (and, where that is possible from here, a button that does).
class DesktopWatchBanner final : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopWatchBanner(DesktopWatchNoticeViewModel& viewModel, QWidget* parent = nullptr);

    void render(const DesktopWatchNoticeViewModel::State& state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemedLabel* m_explanation = nullptr;
    ButtonView* m_howTo = nullptr;
    ButtonView* m_turnOn = nullptr;
};

} // namespace tarnwick
