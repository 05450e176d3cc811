#pragma once
#include <QStackedWidget>

#include "base/CPmxDialogView.h"

class CPmxConnectionStep;

// The form of the Source and Destination steps: the combo of kinds over the page of the kind
// chosen; the Source step adds its box of the table selection.
class CPmxConnectionStepView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxConnectionStepView(CPmxConnectionStep& step, QWidget* pParent, const QString& strKindLabel, UINT nSelectionBoxId);

    void OnControlChanged(UINT nId) override;

protected:
    void PlaceChild(CPmxDialogView* pChild) override;
    void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state) override;

private:
    void ShowChosenPage();

    CPmxConnectionStep& m_step;
    QStackedWidget* m_pPages;
    QWidget* m_pEmptyPage;
    UINT m_nSelectionBoxId;
};
