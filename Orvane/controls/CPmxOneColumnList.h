#pragma once
#include <QTreeWidget>

// A list of rows under one titled column at least as wide as the list, each row chosen whole:
// the element dialogs' lists of members and of columns. A row longer than the list (a field's
// long type) is shown whole and the list scrolls sideways, as the tree beside it does. Bound by
// id, it shows its control's entries (the title is the control's text) with their pictures.
class CPmxOneColumnList : public QTreeWidget
{
public:
    explicit CPmxOneColumnList(QWidget* pParent);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // The column as wide as the list, or as its longest row.
    void FitColumn();
};
