#include "CPelmixAboutView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "CPelmixAbout.h"
#include "CPmxColorStaticWidget.h"
#include "CPmxHyperLinkWidget.h"
#include "CPmxPicHoverButtonWidget.h"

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
    setFixedSize(650, 380);
    QIcon icon;
    for (const char* pszSuffix : {"-16", "-32", ""})
        icon.addFile(QStringLiteral(":/%1%2.png").arg(CPelmixAbout::kIcon).arg(QLatin1String(pszSuffix)));
    setWindowIcon(icon);
    setWindowTitle(QStringLiteral("About"));

    auto* pHeader = new QWidget(this);
    pHeader->setFixedHeight(kHeaderHeight);
    auto* pName = new CPmxColorStaticWidget(logic.GetProductNameStatic(), pHeader);
    auto* pVersionCaption = NewPlainLabel(QStringLiteral("Version"), pHeader);
    auto* pVersion = new CPmxColorStaticWidget(logic.GetVersionStatic(), pHeader);
    auto* pVersionRow = new QHBoxLayout;
    pVersionRow->addWidget(pVersionCaption);
    pVersionRow->addWidget(pVersion, 1);
    auto* pHeaderLayout = new QVBoxLayout(pHeader);
    pHeaderLayout->setContentsMargins(28, 14, 28, 10);
    pHeaderLayout->addWidget(pName);
    pHeaderLayout->addLayout(pVersionRow);
    pHeaderLayout->addStretch(1);

    auto* pDescription = NewPlainLabel(
        QStringLiteral("Converts and synchronizes databases between Microsoft SQL Server or SQL Azure and IBM DB2, "
                       "live or as SQL scripts."),
        this);
    pDescription->setWordWrap(true);
    pDescription->setFixedWidth(kTextWidth);
    auto* pSupportCaption = NewPlainLabel(QStringLiteral("Support:"), this);
    auto* pSupport = new CPmxHyperLinkWidget(logic.GetSupportLink(), this);
    auto* pProductPageCaption = NewPlainLabel(QStringLiteral("Product page:"), this);
    auto* pProductPage = new CPmxHyperLinkWidget(logic.GetProductPageLink(), this);
    auto* pLinks = new QGridLayout;
    pLinks->setHorizontalSpacing(10);
    pLinks->addWidget(pSupportCaption, 0, 0);
    pLinks->addWidget(pSupport, 0, 1, Qt::AlignLeft);
    pLinks->addWidget(pProductPageCaption, 1, 0);
    pLinks->addWidget(pProductPage, 1, 1, Qt::AlignLeft);
    pLinks->setColumnStretch(2, 1);

    auto* pHomePage = new CPmxPicHoverButtonWidget(logic.GetHomePageButton(), this);
    pHomePage->setText(QStringLiteral("&Home page"));
    auto* pSkin = new CPmxPicHoverButtonWidget(logic.GetSkinButton(), this);
    pSkin->setText(QStringLiteral("S&kin"));
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(pHomePage);
    pButtons->addWidget(pSkin);
    pButtons->addStretch(1);

    auto* pNotice = new CPmxColorStaticWidget(logic.GetLegalNoticeStatic(), this);
    pNotice->setText(QStringLiteral("Warning: this program is protected by copyright law. Copying or distributing it, "
                                    "or any part of it, without a licence from the maker is prohibited."));
    pNotice->setFixedWidth(kTextWidth);
    auto* pOK = new QPushButton(QStringLiteral("&OK"), this);
    auto* pBottom = new QHBoxLayout;
    pBottom->addWidget(pNotice, 0, Qt::AlignBottom);
    pBottom->addStretch(1);
    pBottom->addWidget(pOK, 0, Qt::AlignBottom);

    auto* pBody = new QVBoxLayout;
    pBody->setContentsMargins(28, 12, 24, 16);
    pBody->setSpacing(10);
    pBody->addWidget(pDescription);
    pBody->addLayout(pLinks);
    pBody->addLayout(pButtons);
    pBody->addStretch(1);
    pBody->addLayout(pBottom);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(pHeader);
    pLayout->addLayout(pBody, 1);

    Bind(CPelmixAbout::IDC_PRODUCT_NAME, pName);
    Bind(CPelmixAbout::IDC_VERSION, pVersion);
    Bind(CPelmixAbout::IDC_VERSION_CAPTION, pVersionCaption);
    Bind(CPelmixAbout::IDC_DESCRIPTION, pDescription);
    Bind(CPelmixAbout::IDC_SUPPORT_CAPTION, pSupportCaption);
    Bind(CPelmixAbout::IDC_SUPPORT, pSupport);
    Bind(CPelmixAbout::IDC_PRODUCT_PAGE_CAPTION, pProductPageCaption);
    Bind(CPelmixAbout::IDC_PRODUCT_PAGE, pProductPage);
    Bind(CPelmixAbout::IDC_HOME_PAGE, pHomePage);
    Bind(CPelmixAbout::IDC_SKIN, pSkin);
    Bind(CPelmixAbout::IDC_LEGAL_NOTICE, pNotice);
    Bind(IDOK, pOK);
}

void CPelmixAboutView::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    CPmxDialogView::paintEvent(pEvent);
}
