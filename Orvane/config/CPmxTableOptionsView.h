#pragma once
#include "base/CPmxDialogView.h"

class CPmxConfigDialog;
class CPmxLayout;
class QVBoxLayout;

// What the table's and the all-tables dialog's forms share: a page narrow enough for the room
// beside the customization tree, which scrolls when the room is lower than the form, the copy
// options grouped as a DBA reads them (the structure, the changes to a table that stands already,
// the data) and the chunk slider with its range and value. The all-tables form shows the boxes
// indeterminate where the tables differ.
class CPmxTableOptionsView : public CPmxDialogView
{
    Q_OBJECT

protected:
    // The controls of the chunk group: the slider, its value, its caption and both ends.
    struct CChunkIds
    {
        UINT nSlider;
        UINT nValue;
        UINT nCaption;
        UINT nMin;
        UINT nMax;
    };

    CPmxTableOptionsView(CPmxConfigDialog& dialog, QWidget* pParent);

    // The form's layout, inside the scrolled area.
    QVBoxLayout* GetForm() const { return m_pForm; }
    QWidget* GetFormWidget() const { return m_pFormWidget; }
    // A titled group placed next in the form, filled by the returned layout.
    CPmxLayout AddGroup(CPmxLayout& form, const QString& strTitle, bool bGrid);
    // The option groups, with the table dialog's ids (bAllTables false, plain boxes) or the
    // all-tables dialog's (tri-state boxes).
    void AddOptions(CPmxLayout& form, bool bAllTables);
    void AddChunk(CPmxLayout& form, const CChunkIds& ids);

private:
    QWidget* m_pFormWidget;
    QVBoxLayout* m_pForm;
};
