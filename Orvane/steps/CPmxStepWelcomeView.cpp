/*
 * Shows a column of texts and a link over a background picture that fills the page at any size
 * without scaling its motif. The constructor loads the picture, stacks the controls in the order
 * of a small table and makes the picture's size the page's minimum. The paint handler depends on
 * that minimum when it works out the strips left over beside and above the picture.
 */
#include "CPmxStepWelcomeView.h"

#include <QPainter>
#include <QVBoxLayout>

#include "controls/CPmxColorStaticWidget.h"
#include "controls/CPmxHyperLinkWidget.h"
#include "base/CPmxLayout.h"
#include "gui/steps/CPmxStepWelcome.h"

namespace
{
constexpr int kTextWidth = 420;
}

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
    pLayout->setContentsMargins(20, 16, 20, 16);
    pLayout->setSpacing(14);
    CPmxLayout form(*this, pLayout);
    for (const auto& text : kTexts)
    {
        auto* pStatic = form.Add<CPmxColorStaticWidget>(text.nId, step.GetStatic(text.nId));
        pStatic->setText(text.strText);
        // The words stay clear of the picture's motif at the right; the title may span it.
        if (text.nId != CPmxStepWelcome::IDC_TITLE)
            pStatic->setMaximumWidth(kTextWidth);
    }
    form.AddPlaced<CPmxHyperLinkWidget>({0, Qt::AlignLeft}, CPmxStepWelcome::IDC_READ_MORE, step.GetReadMoreLink())
        ->setText(QStringLiteral("Read more..."));
    form.AddStretch(1);
    // Keeps nLeft and nTop in paintEvent from going below zero.
    setMinimumSize(m_background.size());
}

void CPmxStepWelcomeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture keeps its motif whole at the bottom right; above and left of it the page
    // continues its top row and its left column.
    const int nLeft = width() - m_background.width();
    // For a page of 900 by 700 and a picture of 600 by 400, nLeft and nTop are both 300.
    const int nTop = height() - m_background.height();
    // Of this fill only the top left corner stays visible, in the colour of the picture's first
    // pixel; the three draws below cover the rest.
    painter.fillRect(rect(), m_background.toImage().pixelColor(0, 0));
    // The source is one pixel high and is stretched over the nTop rows above the picture; the next
    // draw does the same sideways with a source one pixel wide.
    painter.drawPixmap(QRect(nLeft, 0, m_background.width(), nTop), m_background, QRect(0, 0, m_background.width(), 1));
    painter.drawPixmap(QRect(0, nTop, nLeft, m_background.height()), m_background, QRect(0, 0, 1, m_background.height()));
    painter.drawPixmap(nLeft, nTop, m_background);
}
