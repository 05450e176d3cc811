/*
 * Overrides the step a click takes, leaving setCheckState free to show the indeterminate state.
 */
#include "CPmxTriStateCheckBox.h"

CPmxTriStateCheckBox::CPmxTriStateCheckBox(const QString& strText, QWidget* pParent) : QCheckBox(strText, pParent)
{
    setTristate(true);
}

void CPmxTriStateCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
