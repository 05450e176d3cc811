/*
 * Builds a fixed-size window whose widgets sit over a painted picture. The constructor stacks a
 * header band and a body in one marginless layout, and each gets its own margins so that its text
 * falls on the right part of the picture. The controls are added under the ids of the logic class,
 * and the name, version, links and picture buttons are bound to objects that the logic hands out.
 * Painting then only has to put the picture behind them.
 */
#include "CPelmixAboutView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialogs/CPelmixAbout.h"
#include "controls/CPmxColorStaticWidget.h"
#include "controls/CPmxHyperLinkWidget.h"
#include "base/CPmxLayout.h"
#include "controls/CPmxPicHoverButtonWidget.h"
#include "base/CPmxPlainLabel.h"

namespace
{
// The picture's header band, where the name and version stand, ends at this height.
constexpr int kHeaderHeight = 95;
// The picture's drawing of two databases takes the lower right corner from here on.
constexpr int kTextWidth = 440;
} // namespace

CPelmixAboutView::CPelmixAboutView(CPelmixAbout& logic, QWidget* pParent)
    : CPmxDialogView(logic, pParent), m_background(QStringLiteral(":/%1.png").arg(CPelmixAbout::kBackground))
{
    // The header height and text width are pixel measures taken from the picture, so they hold
    // only while the window keeps this size.
    setFixedSize(650, 380);
    QIcon icon;
    // The empty suffix names the plain file beside the -16 and -32 ones, and QIcon picks the
    // closest size for each use.
    for (const char* pszSuffix : {"-16", "-32", ""})
        icon.addFile(QStringLiteral(":/%1%2.png").arg(CPelmixAbout::kIcon).arg(QLatin1String(pszSuffix)));
    setWindowIcon(icon);
    setWindowTitle(QStringLiteral("About"));

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    auto* pHeader = new QWidget(this);
    // With margins of 14 above and 10 below, 71 of the 95 pixels are left for the name and version
    // rows.
    pHeader->setFixedHeight(kHeaderHeight);
    pLayout->addWidget(pHeader);
    auto* pHeaderLayout = new QVBoxLayout(pHeader);
    pHeaderLayout->setContentsMargins(28, 14, 28, 10);
    CPmxLayout header(*this, pHeaderLayout, pHeader);
    header.Add<CPmxColorStaticWidget>(CPelmixAbout::IDC_PRODUCT_NAME, logic.GetProductNameStatic());
    CPmxLayout version = header.AddRow();
    version.Add<CPmxPlainLabel>(CPelmixAbout::IDC_VERSION_CAPTION, QStringLiteral("Version"));
    version.AddPlaced<CPmxColorStaticWidget>({1}, CPelmixAbout::IDC_VERSION, logic.GetVersionStatic());
    header.AddStretch(1);

    auto* pBody = new QVBoxLayout;
    pBody->setContentsMargins(28, 12, 24, 16);
    pBody->setSpacing(10);
    // The stretch gives the body all the height under the header: 380 - 95 = 285 pixels, margins
    // included.
    pLayout->addLayout(pBody, 1);
    CPmxLayout body(*this, pBody);
    auto* pDescription = body.Add<CPmxPlainLabel>(
        CPelmixAbout::IDC_DESCRIPTION,
        QStringLiteral("Converts and synchronizes databases between Microsoft SQL Server or SQL Azure and IBM DB2, "
                       "live or as SQL scripts."));
    pDescription->setWordWrap(true);
    // Starting at the left margin of 28, the text ends at 468, which leaves 182 of the 650 pixels
    // free for the drawing.
    pDescription->setFixedWidth(kTextWidth);
    CPmxLayout links = body.AddGrid();
    links.GetGrid()->setHorizontalSpacing(10);
    links.At<CPmxPlainLabel>({0, 0}, CPelmixAbout::IDC_SUPPORT_CAPTION, QStringLiteral("Support:"));
    links.At<CPmxHyperLinkWidget>({0, 1, 1, 1, Qt::AlignLeft}, CPelmixAbout::IDC_SUPPORT, logic.GetSupportLink());
    links.At<CPmxPlainLabel>({1, 0}, CPelmixAbout::IDC_PRODUCT_PAGE_CAPTION, QStringLiteral("Product page:"));
    links.At<CPmxHyperLinkWidget>({1, 1, 1, 1, Qt::AlignLeft}, CPelmixAbout::IDC_PRODUCT_PAGE, logic.GetProductPageLink());
    // Column 2 holds no widget. It soaks up the spare width, so the links stay close to their
    // captions.
    links.GetGrid()->setColumnStretch(2, 1);

    CPmxLayout buttons = body.AddRow();
    buttons.Add<CPmxPicHoverButtonWidget>(CPelmixAbout::IDC_HOME_PAGE, logic.GetHomePageButton())
        ->setText(QStringLiteral("&Home page"));
    buttons.Add<CPmxPicHoverButtonWidget>(CPelmixAbout::IDC_SKIN, logic.GetSkinButton())->setText(QStringLiteral("S&kin"));
    buttons.AddStretch(1);
    // Pushes the notice and OK down to the lower edge, whatever height the rows above take.
    body.AddStretch(1);

    CPmxLayout bottom = body.AddRow();
    auto* pNotice = bottom.AddPlaced<CPmxColorStaticWidget>({0, Qt::AlignBottom}, CPelmixAbout::IDC_LEGAL_NOTICE,
                                                            logic.GetLegalNoticeStatic());
    pNotice->setText(QStringLiteral("Warning: this program is protected by copyright law. Copying or distributing it, "
                                    "or any part of it, without a licence from the maker is prohibited."));
    pNotice->setFixedWidth(kTextWidth);
    bottom.AddStretch(1);
    bottom.AddPlaced<QPushButton>({0, Qt::AlignBottom}, IDOK, QStringLiteral("&OK"));
}

void CPelmixAboutView::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    // Drawn before the base class paints, so that anything it draws lands on top. Child widgets
    // paint after their parent and so cover the picture too.
    painter.drawPixmap(0, 0, m_background);
    CPmxDialogView::paintEvent(pEvent);
}
