#include "CPmxConnectionDumpView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CPmxConnectionDump.h"

CPmxConnectionDumpView::CPmxConnectionDumpView(CPmxConnectionDump& page, QWidget* pParent)
    : CPmxConnectionView(page, pParent)
{
    const CPmxConnectionDump::CForm& form = page.GetForm();
    auto* pFile = new QLineEdit(this);
    auto* pFileLabel = new QLabel(tr("Output &file:"), this);
    pFileLabel->setBuddy(pFile);
    auto* pBrowse = new QPushButton(tr("B&rowse..."), this);
    auto* pDatabase = new QLineEdit(this);
    auto* pDatabaseLabel = new QLabel(tr("Databa&se name:"), this);
    pDatabaseLabel->setBuddy(pDatabase);
    auto* pComments = new QCheckBox(tr("&Insert comments"), this);

    auto* pGrid = new QGridLayout;
    pGrid->addWidget(pFileLabel, 0, 0);
    pGrid->addWidget(pFile, 0, 1);
    pGrid->addWidget(pBrowse, 0, 2);
    pGrid->addWidget(pDatabaseLabel, 1, 0);
    pGrid->addWidget(pDatabase, 1, 1);
    pGrid->addWidget(pComments, 2, 1);
    pGrid->setColumnStretch(1, 1);
    QVBoxLayout* pLayout = MakePageLayout();
    pLayout->addLayout(pGrid);
    pLayout->addStretch();

    Bind(form.nOutputFile, pFile);
    Bind(form.nBrowse, pBrowse);
    Bind(form.nDatabase, pDatabase);
    Bind(form.nInsertComments, pComments);
    SetTabChain({pFile, pBrowse, pDatabase, pComments});
}
