#include "CTriggerSpinBox.h"

CTriggerSpinBox::CTriggerSpinBox(QWidget* pParent) : QSpinBox(pParent)
{
    // valueChanged is not needed while typing: the text is reported as it is edited.
    setKeyboardTracking(false);
}

void CTriggerSpinBox::stepBy(int nSteps)
{
    const int nBefore = value();
    QSpinBox::stepBy(nSteps);
    if (value() != nBefore)
        emit Stepped();
}
