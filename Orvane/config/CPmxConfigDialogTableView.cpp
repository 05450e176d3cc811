#include "CPmxConfigDialogTableView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "base/CPmxLayout.h"
#include "gui/config/CPmxConfigDialogTable.h"

namespace
{
// The chunk slider's caption and the ends of its range, which the logic enables with it.
constexpr UINT kTableChunkCaption = 2918;
constexpr UINT kTableChunkMin = 2914;
constexpr UINT kTableChunkMax = 2915;
// The name box's width in characters when the list holds longer names.
constexpr int kTableNameCharacters = 8;
} // namespace

CPmxConfigDialogTableView::CPmxConfigDialogTableView(CPmxConfigDialogTable& dialog, QWidget* pParent)
    : CPmxTableOptionsView(dialog, pParent)
{
    CPmxLayout form(*this, GetForm(), GetFormWidget());
    CPmxLayout name = AddGroup(form, QStringLiteral("Name"), true);
    name.Row<QLineEdit>(QStringLiteral("Source:"), CPmxConfigDialogTable::IDC_SOURCE_NAME);
    QComboBox* pName = MakeEditable(CPmxConfigDialogTable::IDC_NAME,
                                    name.Row<QComboBox>(QStringLiteral("Tar&get:"), CPmxConfigDialogTable::IDC_NAME));
    // The box keeps the page's width whatever the destination's names: a long one scrolls in it.
    pName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pName->setMinimumContentsLength(kTableNameCharacters);
    name.At<QPushButton>({name.NextRow(), 1, 1, 1, Qt::AlignLeft}, CPmxConfigDialogTable::IDC_FILTER,
                         QStringLiteral("Row &filter..."));
    name.GetGrid()->setColumnStretch(1, 1);
    AddOptions(form, false);
    AddChunk(form, {CPmxConfigDialogTable::IDC_CHUNK, CPmxConfigDialogTable::IDC_CHUNK_TEXT, kTableChunkCaption, kTableChunkMin,
              kTableChunkMax});
    form.AddStretch(1);
}
