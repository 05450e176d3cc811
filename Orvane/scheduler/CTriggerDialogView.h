#pragma once
#include "CTriggerFormView.h"

class QStackedWidget;
class CTriggerDialog;

// The Trigger tab's form: the list of triggers with New and Delete beside it, the start time,
// the kind and Advanced, and below them the page of the kind shown (an empty place for an event
// trigger or no trigger).
class CTriggerDialogView : public CTriggerFormView
{
    Q_OBJECT

public:
    CTriggerDialogView(CTriggerDialog& logic, QWidget* pParent);

    void OnControlChanged(UINT nId) override;

protected:
    void PlaceChild(CPmxDialogView* pChild) override;

private:
    void ShowKindPage();

    CTriggerDialog& m_dialog;
    QStackedWidget* m_pPages;
    QWidget* m_pEmptyPage;
};
