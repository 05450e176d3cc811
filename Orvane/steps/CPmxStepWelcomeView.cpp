#include "CPmxStepWelcomeView.h"

#include <QPainter>
#include <QVBoxLayout>

#include "CPmxColorStaticWidget.h"
#include "CPmxHyperLinkWidget.h"
#include "CPmxStepWelcome.h"

CPmxStepWelcomeView::CPmxStepWelcomeView(CPmxStepWelcome& step, QWidget* pParent)
    : CPmxDialogView(step, pParent, true), m_background(QStringLiteral(":/6200.png"))
{
    const struct
    {
        UINT nId;
        QString strText;
    } kTexts[] = {
        {CPmxStepWelcome::IDC_TITLE, QString()},
        {CPmxStepWelcome::IDC_INTRO, tr("Convert a database between Microsoft SQL Server or SQL Azure and IBM DB2, in "
                                        "either direction, or write it as a SQL script for either of them.")},
        {CPmxStepWelcome::IDC_STEPS, tr("Choose the source and the destination, check the tables, then commit the "
                                        "run. Save the choices as a session to run them again.")},
        {CPmxStepWelcome::IDC_HINT, tr("Press F1 on any step for its help.")},
    };
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(20, 16, 110, 16);
    pLayout->setSpacing(14);
    for (const auto& text : kTexts)
    {
        auto* pStatic = new CPmxColorStaticWidget(step.GetStatic(text.nId), this);
        pStatic->setText(text.strText);
        Bind(text.nId, pStatic);
        pLayout->addWidget(pStatic);
    }
    auto* pReadMore = new CPmxHyperLinkWidget(step.GetReadMoreLink(), this);
    pReadMore->setText(QStringLiteral("Read more..."));
    Bind(CPmxStepWelcome::IDC_READ_MORE, pReadMore);
    pLayout->addWidget(pReadMore, 0, Qt::AlignLeft);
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
