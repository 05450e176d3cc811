#pragma once
#include <QTreeWidget>

// A list of rows under one titled column as wide as the list, each row chosen whole: the
// element dialogs' lists of members and of columns. Bound by id, it shows its control's entries
// (the title is the control's text) with their pictures.
class CPmxOneColumnList : public QTreeWidget
{
public:
    explicit CPmxOneColumnList(QWidget* pParent);
};
