#include "CPmxStepSessionsView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "CPmxStepSessions.h"

CPmxStepSessionsView::CPmxStepSessionsView(CPmxStepSessions& step, QWidget* pParent)
    : CPmxDialogView(step, pParent, true)
{
    // Mnemonics clear of the wizard's own buttons and step buttons.
    auto* pSessionsLabel = new QLabel(QStringLiteral("Saved sess&ions:"), this);
    auto* pSessions = new QComboBox(this);
    pSessionsLabel->setBuddy(pSessions);
    auto* pSourceLabel = new QLabel(QStringLiteral("Source:"), this);
    auto* pSource = new QLabel(this);
    auto* pDestinationLabel = new QLabel(QStringLiteral("Destination:"), this);
    auto* pDestination = new QLabel(this);
    for (QLabel* pText : {pSource, pDestination})
    {
        pText->setWordWrap(true);
        pText->setTextFormat(Qt::PlainText);
        pText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    auto* pNew = new QPushButton(QStringLiteral("New &session"), this);
    auto* pLoad = new QPushButton(QStringLiteral("&Load"), this);
    auto* pLoadAndRun = new QPushButton(QStringLiteral("Load and &run"), this);
    auto* pDelete = new QPushButton(QStringLiteral("Remo&ve"), this);

    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(12, 12, 12, 12);
    pLayout->addWidget(pSessionsLabel, 0, 0);
    pLayout->addWidget(pSessions, 0, 1);
    pLayout->addWidget(pSourceLabel, 1, 0, Qt::AlignTop);
    pLayout->addWidget(pSource, 1, 1);
    pLayout->addWidget(pDestinationLabel, 2, 0, Qt::AlignTop);
    pLayout->addWidget(pDestination, 2, 1);
    auto* pButtons = new QHBoxLayout;
    for (QPushButton* pButton : {pNew, pLoad, pLoadAndRun, pDelete})
        pButtons->addWidget(pButton);
    pButtons->addStretch(1);
    pLayout->addLayout(pButtons, 3, 0, 1, 2);
    pLayout->setColumnStretch(1, 1);
    pLayout->setRowStretch(4, 1);

    Bind(CPmxStepSessions::IDC_SESSIONS, pSessions);
    Bind(CPmxStepSessions::IDC_SOURCE_TEXT, pSource);
    Bind(CPmxStepSessions::IDC_DESTINATION_TEXT, pDestination);
    Bind(CPmxStepSessions::IDC_NEW, pNew);
    Bind(CPmxStepSessions::IDC_LOAD, pLoad);
    Bind(CPmxStepSessions::IDC_LOAD_AND_RUN, pLoadAndRun);
    Bind(CPmxStepSessions::IDC_DELETE, pDelete);
    SetTabChain({pSessions, pNew, pLoad, pLoadAndRun, pDelete});
}
