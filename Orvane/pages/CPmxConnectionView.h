#pragma once
#include "base/CPmxDialogView.h"

class CPmxConnection;
class QVBoxLayout;

// The Qt side shared by the connection pages: an embedded page whose editable combo boxes (the
// database and schema names) carry the text the user types into the logic's state, and whose
// lists drop down when the logic asks.
class CPmxConnectionView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxConnectionView(CPmxConnection& page, QWidget* pParent);

protected:
    // The page's own layout: its columns line up with the step's kind row above it.
    QVBoxLayout* MakePageLayout();
    void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state) override;

private:
    CPmxConnection& m_page;
};
