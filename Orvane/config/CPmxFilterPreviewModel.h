#pragma once
#include <QAbstractTableModel>

class CPmxFilterPreview;

// The filter editor's preview list as Qt asks for it: the preview's row count, its columns and
// each cell by page. A cell of a page not held asks for it and shows blank; when the page
// arrives its rows are shown again. The list never waits for a read.
class CPmxFilterPreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    CPmxFilterPreviewModel(CPmxFilterPreview& preview, QObject* pParent);

    // The preview holds other rows now (refreshed or emptied).
    void Reset();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int nRole = Qt::DisplayRole) const override;

private:
    void OnRowsArrived(long nFirst, long nLast);

    CPmxFilterPreview& m_preview;
};
