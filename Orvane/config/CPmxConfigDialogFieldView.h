#pragma once
#include "base/CPmxDialogView.h"

class CPmxConfigDialogField;

// The field's page beside the customization tree: what the source column was, above the target
// column's name, type (a drop-down whose families are divided by lines its logic draws), length,
// scale and nullability. The focus the logic returns to a refused length, scale or name selects
// its text, so that the user types the mended value over it.
class CPmxConfigDialogFieldView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxConfigDialogFieldView(CPmxConfigDialogField& logic, QWidget* pParent);

    void SetFocus(UINT nId) override;
};
