#include "CPmxVersionNewsView.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "CPmxHyperLinkWidget.h"
#include "CPmxVersionNews.h"

CPmxVersionNewsView::CPmxVersionNewsView(CPmxVersionNews& logic, QWidget* pParent) : CPmxDialogView(logic, pParent)
{
    setWindowTitle(QStringLiteral("New version"));
    auto* pIntro = NewPlainLabel(QStringLiteral("A newer version of this program is available."), this);
    auto* pLatestCaption = NewPlainLabel(QStringLiteral("Latest version:"), this);
    auto* pLatest = NewPlainLabel(QString(), this);
    auto* pCurrentCaption = NewPlainLabel(QStringLiteral("This version:"), this);
    auto* pCurrent = NewPlainLabel(QString(), this);
    auto* pNewsCaption = new QLabel(QStringLiteral("&What is new:"), this);
    auto* pNews = new QPlainTextEdit(this);
    pNews->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pNews->setTabChangesFocus(true);
    const QFontMetrics metrics(pNews->font());
    pNews->setMinimumSize(metrics.averageCharWidth() * 76, metrics.lineSpacing() * 8);
    pNewsCaption->setBuddy(pNews);
    auto* pReadMore = new CPmxHyperLinkWidget(logic.GetReadMoreLink(), this);
    auto* pClose = new QPushButton(QStringLiteral("&Close"), this);

    auto* pVersions = new QGridLayout;
    pVersions->setHorizontalSpacing(12);
    pVersions->addWidget(pLatestCaption, 0, 0);
    pVersions->addWidget(pLatest, 0, 1);
    pVersions->addWidget(pCurrentCaption, 1, 0);
    pVersions->addWidget(pCurrent, 1, 1);
    pVersions->setColumnStretch(1, 1);
    auto* pBottom = new QHBoxLayout;
    pBottom->addWidget(pReadMore, 0, Qt::AlignVCenter);
    pBottom->addStretch(1);
    pBottom->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pIntro);
    pLayout->addLayout(pVersions);
    pLayout->addSpacing(4);
    pLayout->addWidget(pNewsCaption);
    pLayout->addWidget(pNews, 1);
    pLayout->addLayout(pBottom);

    Bind(CPmxVersionNews::IDC_LATEST_CAPTION, pLatestCaption);
    Bind(CPmxVersionNews::IDC_LATEST_VERSION, pLatest);
    Bind(CPmxVersionNews::IDC_CURRENT_CAPTION, pCurrentCaption);
    Bind(CPmxVersionNews::IDC_CURRENT_VERSION, pCurrent);
    Bind(CPmxVersionNews::IDC_NEWS_CAPTION, pNewsCaption);
    Bind(CPmxVersionNews::IDC_NEWS, pNews);
    Bind(CPmxVersionNews::IDC_READ_MORE, pReadMore);
    Bind(IDOK, pClose);
    SetTabChain({pNews, pReadMore, pClose});
}
