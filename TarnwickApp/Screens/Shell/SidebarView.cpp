#include "TarnwickApp/Screens/Shell/SidebarView.h"

#include "TarnwickApp/Screens/Shell/AccountButtonView.h"
#include "TarnwickApp/Screens/Shell/SidebarBackgroundView.h"
#include "TarnwickApp/Screens/Shell/SidebarRowView.h"
#include "TarnwickApp/Shell/SidebarGroup.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickDesign/Components/ListKeyboard.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>

namespace tarnwick {
namespace {

constexpr int kHeaderHeight = 64;
constexpr double kWordMarkHeight = 12;
constexpr double kHairlineOpacity = 0.08;
constexpr double kHeadingOpacity = 0.6;

// A full-width line in the brand-text colour at a low opacity.
class Hairline final : public QWidget
{
public:
    explicit Hairline(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor colour = ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.text.onBrand));
        colour.setAlphaF(float(colour.alphaF() * kHairlineOpacity));
        QPainter(this).fillRect(rect(), colour);
    }
};

// The word mark, 12 points high and as wide as the picture's own proportions ask, in the colour of
// text on the brand (the picture's own ink would vanish into the sidebar).
class WordMark final : public QWidget
{
public:
    explicit WordMark(QWidget* parent)
        : QWidget(parent)
    {
        // Drawn into a frame wider than it needs, the picture's inked width gives its proportions. The frame
        // is as wide as the picture at that height, and even: the picture, centred, then sits at the same
        // fraction of a pixel as in any wider even frame.
        constexpr int probeHeight = 100;
        const QSizeF natural = ImageAssets::naturalSize(ImageResources::Brand::logoText);
        const int probeWidth = natural.isEmpty()
            ? 20 * probeHeight
            : 2 * qCeil(probeHeight * natural.width() / natural.height() / 2) + 2;
        const QImage probe
            = ImageAssets::renderOnce(ImageResources::Brand::logoText, { probeWidth, probeHeight }, {});
        // Each line is read only where it could still widen the inked span: from the left up to the
        // leftmost ink so far and from the right down to the rightmost.
        const int width = probe.width();
        int left = width;
        int right = -1;
        for (int y = 0; y < probe.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
            for (int x = 0; x < left; ++x) {
                if (qAlpha(line[x]) > 0) {
                    left = x;
                    break;
                }
            }
            for (int x = width - 1; x > right; --x) {
                if (qAlpha(line[x]) > 0) {
                    right = x;
                    break;
                }
            }
        }
        const double aspect = right < left ? 5.0 : double(right - left + 1) / probeHeight;
        setFixedSize(qCeil(kWordMarkHeight * aspect) + 1, qCeil(kWordMarkHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor ink = ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.text.onBrand));
        QPainter(this).drawImage(rect(),
            ImageAssets::renderSilhouette(ImageResources::Brand::logoText, size(), ink, devicePixelRatioF()));
    }
};

} // namespace

SidebarView::SidebarView(ViewManager& viewManager, AccountViewModel& accountViewModel,
    RemoteImageLoader& images, const PageTable& pages, QWidget* parent)
    : QWidget(parent)
    , m_viewManager(viewManager)
{
    setObjectName(QStringLiteral("sidebar"));
    m_background = new SidebarBackgroundView(this);
    m_background->lower();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    // The brand header, as tall as the page headers beside it, with a hairline at its foot.
    m_header = new QWidget(this);
    m_header->setFixedHeight(kHeaderHeight);
    auto* headerLayout = new QHBoxLayout(m_header);
    auto* brand = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, m_header);
    brand->addWidget(
        new ThemeIconView(ImageResources::Brand::logoLockWhite, &ThemeIconSizes::md, std::nullopt, brand));
    brand->addWidget(new WordMark(brand));
    headerLayout->addWidget(brand, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_hairline = new Hairline(m_header);
    column->addWidget(m_header);

    // The list: only it scrolls, with no scroll bars shown.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sidebarList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    m_list->setAutoFillBackground(false);
    auto* list = static_cast<ColumnView*>(m_list);
    // One Tab stop, on the shown page's row; the arrows walk the rows.
    auto* keys = new ListKeyboard(m_list, ListKeyboard::TabStops::one);
    m_keys = keys;
    for (SidebarGroup group : allSidebarGroups()) {
        const std::vector<AppPage> listed = pages.sidebarPages(group);
        if (listed.empty())
            continue;
        auto* section = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, list);
        section->setObjectName(QStringLiteral("sidebarGroup-") + toString(group));
        section->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        if (const auto heading = title(group)) {
            auto* label = new ThemedLabel(*heading, FontStyleToken::bodyStrong,
                TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::single, section);
            label->setObjectName(QStringLiteral("sidebarHeading-") + toString(group));
            label->setTextOpacity(kHeadingOpacity);
            m_headings.push_back(label);
            section->addWidget(label);
        }
        for (const AppPage& page : listed) {
            auto* row = new SidebarRowView(*pages.find(page), section);
            connect(row, &SidebarRowView::clicked, this, [this, page] { m_viewManager.showPage(page); });
            m_rows.emplace(page, row);
            m_listed.push_back(page);
            keys->addRow(row);
            section->addWidget(row);
        }
        list->addWidget(section);
    }
    list->addStretch();
    m_scroll->setWidget(m_list);
    // The scroll area fills its widget by default; the sidebar's gradient must show through.
    m_list->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    // The tile paints edge to edge, so its inset comes from a holder around it.
    m_tileHolder = new QWidget(this);
    auto* holderLayout = new QVBoxLayout(m_tileHolder);
    m_accountTile = new AccountButtonView(accountViewModel, images, m_tileHolder);
    holderLayout->addWidget(m_accountTile);
    column->addWidget(m_tileHolder);

    connect(&m_viewManager, &ViewManager::currentPageChanged, this, &SidebarView::showSelection);
    applyTheme();
    showSelection();
}

SidebarRowView* SidebarView::row(const AppPage& page) const
{
    const auto it = m_rows.find(page);
    return it == m_rows.end() ? nullptr : it->second;
}

std::vector<AppPage> SidebarView::listedPages() const
{
    return m_listed;
}

void SidebarView::resizeEvent(QResizeEvent* event)
{
    m_background->setGeometry(rect());
    const double stroke = ThemeEnvironment::themeFor(this).strokeOf(&ThemeStrokes::xs);
    const int height = std::max(1, qRound(stroke));
    m_hairline->setGeometry(0, m_header->height() - height, m_header->width(), height);
    QWidget::resizeEvent(event);
}

void SidebarView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void SidebarView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setSpacing(qRound(theme.spacing.xsPlus));
    const int lg = qRound(theme.padding.lg);
    m_header->layout()->setContentsMargins(lg, 0, lg, 0);
    const int md = qRound(theme.padding.md);
    m_list->layout()->setContentsMargins(md, 0, md, 0);
    m_tileHolder->layout()->setContentsMargins(md, 0, md, md);
    const int xsPlus = qRound(theme.padding.xsPlus);
    const int xxs = qRound(theme.padding.xxs);
    for (QWidget* heading : m_headings)
        heading->setContentsMargins(xsPlus, 0, xsPlus, xxs);
}

void SidebarView::showSelection()
{
    const AppPage& current = m_viewManager.currentPage();
    for (const auto& [page, row] : m_rows)
        row->setSelected(page == current);
    if (SidebarRowView* shown = row(current))
        m_keys->setCurrentRow(shown);
}

} // namespace tarnwick
