#pragma once
#include <QCheckBox>

// A check box that shows what its logic sets, indeterminate included (options that differ over
// several tables), while the user's click or Space chooses only checked or unchecked: an
// indeterminate box becomes checked. The logic never reads back a third state it would have to
// store as an option value.
class CPmxTriStateCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    CPmxTriStateCheckBox(const QString& strText, QWidget* pParent);

protected:
    void nextCheckState() override;
};
