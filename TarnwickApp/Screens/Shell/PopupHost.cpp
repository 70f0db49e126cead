#include "TarnwickApp/Screens/Shell/PopupHost.h"

#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Screens/Shell/ErrorPopupView.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>

namespace tarnwick {
namespace {

// How dark the window behind a sheet gets.
constexpr double kSheetScrimOpacity = 0.35;

} // namespace

PopupHost::PopupHost(ViewManager& viewManager, PopupViewProvider popups, QWidget* parent)
    : QWidget(parent)
    , m_viewManager(viewManager)
    , m_popups(std::move(popups))
{
    setObjectName(QStringLiteral("popupHost"));
    new QGridLayout(this);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    connect(&m_viewManager, &ViewManager::currentPopupChanged, this, &PopupHost::render);
    applyTheme();
    render();
}

void PopupHost::closePopup()
{
    m_viewManager.dismissPopup();
}

bool PopupHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PopupHost::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void PopupHost::applyTheme()
{
    // A sheet keeps clear of the window's edges; one taller than the room left scrolls inside.
    const int margin = isShowingFullScreen() ? 0 : qRound(ThemeEnvironment::themeFor(this).padding.lg);
    layout()->setContentsMargins(margin, margin, margin, margin);
}

void PopupHost::paintEvent(QPaintEvent*)
{
    if (!isShowingSheet())
        return;
    // The window behind a sheet is dimmed, and takes no clicks while the sheet is up.
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QColor scrim = theme.palette.pureBlack;
    scrim.setAlphaF(float(kSheetScrimOpacity));
    QPainter(this).fillRect(rect(), scrim);
}

void PopupHost::keyPressEvent(QKeyEvent* event)
{
    // Escape dismisses a sheet the popup did not handle itself; the full-screen error stays.
    if (event->key() == Qt::Key_Escape && isShowingSheet()) {
        closePopup();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PopupHost::clear()
{
    if (m_frame) {
        m_frame->hide();
        m_frame->deleteLater();
    }
    m_frame = nullptr;
    m_view = nullptr;
    m_shown.reset();
}

void PopupHost::render()
{
    const std::optional<AppPopup> current = m_viewManager.currentPopup();
    if (m_shown && current && *m_shown == *current)
        return;
    clear();
    if (!current) {
        hide();
        return;
    }

    const bool isError
        = current->route() == AppPopup::errorSheetRoute || current->route() == AppPopup::errorFullScreenRoute;
    QWidget* view = nullptr;
    if (isError) {
        auto* error = new ErrorPopupView(current->error(),
            current->isFullScreen() ? ErrorPopupView::Placement::fullScreen
                                    : ErrorPopupView::Placement::sheet);
        connect(error, &ErrorPopupView::continued, this, &PopupHost::closePopup);
        view = error;
    } else if (m_popups) {
        view = m_popups(*current, nullptr);
    }
    if (!view) {
        // A popup with nothing to show would hold up the queue for good: let it go and go on.
        qCWarning(lcApp) << "No route for the popup" << current->id() << "- skipped";
        hide();
        closePopup();
        return;
    }

    m_shown = current;
    m_view = view;
    applyTheme();
    if (current->isFullScreen()) {
        m_frame = view;
        static_cast<QGridLayout*>(layout())->addWidget(view, 0, 0);
    } else {
        auto* sheet = new PopupSheet(view);
        sheet->setObjectName(QStringLiteral("popupSheet"));
        m_frame = sheet;
        static_cast<QGridLayout*>(layout())->addWidget(sheet, 0, 0, Qt::AlignCenter);
    }
    setFocusPolicy(Qt::StrongFocus);
    show();
    raise();
    update();
    view->setFocus(Qt::PopupFocusReason);
    if (!view->hasFocus())
        setFocus(Qt::PopupFocusReason);
}

} // namespace tarnwick
