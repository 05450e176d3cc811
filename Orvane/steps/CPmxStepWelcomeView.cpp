#include "CPmxStepWelcomeView.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "CPmxStepWelcome.h"

namespace
{
QLabel* MakeText(QWidget* pParent, const QString& strText, int nPixelHeight, bool bBold)
{
    auto* pLabel = new QLabel(strText, pParent);
    QFont font = pParent->font();
    if (nPixelHeight > 0)
        font.setPixelSize(nPixelHeight);
    font.setBold(bBold);
    pLabel->setFont(font);
    QPalette palette = pLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    pLabel->setPalette(palette);
    pLabel->setWordWrap(true);
    return pLabel;
}
} // namespace

CPmxStepWelcomeView::CPmxStepWelcomeView(CPmxStepWelcome& step, QWidget* pParent)
    : CPmxDialogView(step, pParent, true), m_background(QStringLiteral(":/6200.png"))
{
    QLabel* pTitle = MakeText(this, QString(), 26, true);
    QLabel* pIntro = MakeText(this,
                              tr("Convert a database between Microsoft SQL Server or SQL Azure and IBM DB2, in either "
                                 "direction, or write it as a SQL script for either of them."),
                              15, false);
    QLabel* pSteps = MakeText(this,
                              tr("Choose the source and the destination, check the tables, then commit the run. "
                                 "Save the choices as a session to run them again."),
                              15, false);
    QLabel* pHint = MakeText(this, tr("Press F1 on any step for its help."), 0, false);
    auto* pReadMore = new QLabel(tr("Read more..."), this);

    Bind(CPmxStepWelcome::IDC_TITLE, pTitle);
    Bind(CPmxStepWelcome::IDC_INTRO, pIntro);
    Bind(CPmxStepWelcome::IDC_STEPS, pSteps);
    Bind(CPmxStepWelcome::IDC_HINT, pHint);
    Bind(CPmxStepWelcome::IDC_READ_MORE, pReadMore);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(20, 16, 150, 16);
    pLayout->setSpacing(14);
    pLayout->addWidget(pTitle);
    pLayout->addWidget(pIntro);
    pLayout->addWidget(pSteps);
    pLayout->addWidget(pHint);
    pLayout->addWidget(pReadMore);
    pLayout->addStretch(1);
    setMinimumSize(m_background.size());
}

void CPmxStepWelcomeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture covers the page whatever its size, cut at the right or the bottom.
    const QPixmap scaled = m_background.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawPixmap(QPoint(0, 0), scaled);
}
