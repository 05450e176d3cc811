#include "CPmxConfigDialogTablesView.h"

#include <QBoxLayout>

#include "base/CPmxLayout.h"
#include "gui/config/CPmxConfigDialogTables.h"

namespace
{
// The chunk slider's caption and the ends of its range, which the logic enables with it.
constexpr UINT kTablesChunkCaption = 2919;
constexpr UINT kTablesChunkMin = 2920;
constexpr UINT kTablesChunkMax = 2921;
} // namespace

CPmxConfigDialogTablesView::CPmxConfigDialogTablesView(CPmxConfigDialogTables& dialog, QWidget* pParent)
    : CPmxTableOptionsView(dialog, pParent)
{
    CPmxLayout form(*this, GetForm(), GetFormWidget());
    AddOptions(form, true);
    AddChunk(form, {CPmxConfigDialogTables::IDC_CHUNK, CPmxConfigDialogTables::IDC_CHUNK_TEXT, kTablesChunkCaption, kTablesChunkMin,
              kTablesChunkMax});
    form.AddStretch(1);
}
