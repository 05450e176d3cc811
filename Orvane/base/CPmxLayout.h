#pragma once
#include <QBoxLayout>
#include <QGridLayout>
#include <QString>
#include <utility>

#include "CPmxDialogView.h"

// Fills one layout of a view's form: each control is made, placed, bound to its id and put next
// in the view's Tab order in one expression, so that a view names each widget once and its Tab
// order is the order it adds them in. A grid takes controls at a cell or row by row, a label
// (whose mnemonic reaches the control) beside its control; a box takes them one after another.
// What is not a control (a caption without an id, a nested layout, a stretch) is placed with it
// too, so that the layout reads from top to bottom as the form shows.
class CPmxLayout
{
public:
    // A control's place in a grid, with QGridLayout's spans and alignment.
    struct CCell
    {
        int nRow = 0;
        int nColumn = 0;
        int nRowSpan = 1;
        int nColumnSpan = 1;
        Qt::Alignment align = {};
    };
    // A control's place in a box: its share of the room left and its alignment.
    struct CSlot
    {
        int nStretch = 0;
        Qt::Alignment align = {};
    };

    // The controls become children of pParent, the view itself when it is null.
    CPmxLayout(CPmxDialogView& view, QGridLayout* pGrid, QWidget* pParent = nullptr);
    CPmxLayout(CPmxDialogView& view, QBoxLayout* pBox, QWidget* pParent = nullptr);

    // The box's next control, W(args..., parent), bound to nId.
    template <class W, class... A>
    W* Add(UINT nId, A&&... args)
    {
        return AddPlaced<W>(CSlot{}, nId, std::forward<A>(args)...);
    }
    // The same with its stretch and alignment in the box.
    template <class W, class... A>
    W* AddPlaced(CSlot slot, UINT nId, A&&... args)
    {
        W* pWidget = Make<W>(nId, std::forward<A>(args)...);
        Place(pWidget, slot);
        return pWidget;
    }
    // The grid's control at the cell, W(args..., parent), bound to nId.
    template <class W, class... A>
    W* At(CCell cell, UINT nId, A&&... args)
    {
        W* pWidget = Make<W>(nId, std::forward<A>(args)...);
        Place(pWidget, cell);
        return pWidget;
    }
    // The grid's next row: the label in the first column, its mnemonic reaching the control, and
    // the control W(args..., parent), bound to nId, in the second.
    template <class W, class... A>
    W* Row(const QString& strLabel, UINT nId, A&&... args)
    {
        const int nRow = NextRow();
        W* pWidget = At<W>({nRow, 1}, nId, std::forward<A>(args)...);
        PlaceLabel(strLabel, pWidget, nRow);
        return pWidget;
    }
    // The grid's next row, for a row that is not a label beside its control.
    int NextRow() { return m_nRow++; }
    // The row that the next Row or NextRow takes.
    int GetNextRow() const { return m_nRow; }
    // Row labels from here on stand at this alignment (at the top beside a text that wraps).
    void SetLabelAlignment(Qt::Alignment align) { m_labelAlign = align; }

    // A widget without an id, or bound otherwise.
    void Place(QWidget* pWidget);
    void Place(QWidget* pWidget, CSlot slot);
    void Place(QWidget* pWidget, CCell cell);
    void Place(QLayout* pLayout, CCell cell);
    void Place(QLayout* pLayout, int nStretch = 0);
    void AddStretch(int nStretch = 0);
    void AddSpacing(int nSpacing);

    // A row of controls (a horizontal box) nested next in this box, or at the grid's cell.
    CPmxLayout AddRow(int nStretch = 0);
    CPmxLayout AddRow(CCell cell);
    // A grid nested next in this box.
    CPmxLayout AddGrid(int nStretch = 0);
    // The dialog's closing row nested next in this box: OK and Cancel (IDOK, IDCANCEL) at its
    // right end. Enter takes the dialog unless the user moved to Cancel.
    void AddOkCancel();

    QGridLayout* GetGrid() const { return m_pGrid; }
    QBoxLayout* GetBox() const { return m_pBox; }

private:
    template <class W, class... A>
    W* Make(UINT nId, A&&... args)
    {
        auto* pWidget = new W(std::forward<A>(args)..., m_pParent);
        m_view.Enlist(nId, pWidget);
        return pWidget;
    }
    void PlaceLabel(const QString& strLabel, QWidget* pBuddy, int nRow);

    CPmxDialogView& m_view;
    QWidget* m_pParent;
    QGridLayout* m_pGrid = nullptr;
    QBoxLayout* m_pBox = nullptr;
    int m_nRow = 0;
    Qt::Alignment m_labelAlign = {};
};
