/*
 * Lays out the field page as two framed grids, the source column's texts above the controls for
 * the destination column. The controls are made under ids from the logic's class, and SetFocus
 * finds a control again by such an id. The class has no fields of its own, so the page's state
 * stays in the logic and the widgets.
 */
#include "CPmxConfigDialogFieldView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <utility>

#include "base/CPmxLayout.h"
#include "controls/CSeparatorComboDelegate.h"
#include "gui/config/CPmxConfigDialogField.h"

namespace
{
using FieldDialog = CPmxConfigDialogField;

// A text the logic shows, whole however long a type's text grows, and open to copying.
QLabel* MakeFieldValue(QLabel* pLabel)
{
    pLabel->setWordWrap(true);
    pLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return pLabel;
}

// A caption of the grid's row, beside the value it names.
void PlaceFieldCaption(CPmxLayout& grid, int nRow, const QString& strCaption)
{
    auto* pCaption = new QLabel(strCaption);
    grid.Place(pCaption, {nRow, 0, 1, 1, Qt::AlignTop});
}
} // namespace

CPmxConfigDialogFieldView::CPmxConfigDialogFieldView(CPmxConfigDialogField& logic, QWidget* pParent)
    : CPmxDialogView(logic, pParent, true)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    CPmxLayout form(*this, pLayout);

    auto* pSourceBox = new QGroupBox(tr("Source column"), this);
    form.Place(pSourceBox);
    CPmxLayout source(*this, new QGridLayout(pSourceBox), pSourceBox);
    for (const auto& [nId, strCaption] : {std::pair{FieldDialog::IDC_SOURCE_NAME, tr("Name:")},
                                          std::pair{FieldDialog::IDC_SOURCE_TYPE, tr("Type:")},
                                          std::pair{FieldDialog::IDC_DEFAULT, tr("Default:")}})
    {
        // The row number is taken once and used for both cells, so a caption and its value stay
        // side by side.
        const int nRow = source.NextRow();
        PlaceFieldCaption(source, nRow, strCaption);
        MakeFieldValue(source.At<QLabel>({nRow, 1}, nId));
    }
    source.At<QLabel>({source.NextRow(), 1}, FieldDialog::IDC_AUTO_INCREMENT, tr("Auto-increment"));
    // The value column takes the spare width, so the wrapped texts need fewer lines.
    source.GetGrid()->setColumnStretch(1, 1);

    auto* pTargetBox = new QGroupBox(tr("Destination column"), this);
    form.Place(pTargetBox);
    CPmxLayout target(*this, new QGridLayout(pTargetBox), pTargetBox);
    MakeEditable(FieldDialog::IDC_NAME, target.Row<QComboBox>(tr("&Name:"), FieldDialog::IDC_NAME));
    auto* pTypes = target.Row<QComboBox>(tr("&Type:"), FieldDialog::IDC_TYPE);
    pTypes->setItemDelegate(new CSeparatorComboDelegate(logic.GetTypeList(), pTypes));
    // The longest type names stay whole in the list.
    pTypes->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int nTextRow = target.NextRow();
    PlaceFieldCaption(target, nTextRow, tr("As written:"));
    MakeFieldValue(target.At<QLabel>({nTextRow, 1}, FieldDialog::IDC_MAPPED_TYPE));

    // The length and scale labels have ids of their own: they hide with their boxes.
    const int nLengthRow = target.NextRow();
    auto* pLengthLabel = target.At<QLabel>({nLengthRow, 0}, FieldDialog::IDC_LENGTH_LABEL, tr("&Length:"));
    auto* pLength = target.At<QLineEdit>({nLengthRow, 1}, FieldDialog::IDC_LENGTH);
    // Label and box are made separately here, so the buddy is set by hand; without it the label's
    // mnemonic would not move the focus to the length box.
    pLengthLabel->setBuddy(pLength);
    const int nScaleRow = target.NextRow();
    auto* pScaleLabel = target.At<QLabel>({nScaleRow, 0}, FieldDialog::IDC_SCALE_LABEL, tr("S&cale:"));
    // The validator below takes from none to nine digits: the box may be left empty, and the
    // largest entry, 999999999, still fits a 32-bit int.
    auto* pScale = target.At<QLineEdit>({nScaleRow, 1}, FieldDialog::IDC_SCALE);
    pScaleLabel->setBuddy(pScale);
    // The scale is taken as it is typed: only digits make one.
    pScale->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), pScale));
    // The check boxes carry their own text, so each spans both columns instead of having a caption
    // in the first.
    target.At<QCheckBox>({target.NextRow(), 0, 1, 2}, FieldDialog::IDC_NULLABLE, tr("Allows N&ULL"));
    target.At<QCheckBox>({target.NextRow(), 0, 1, 2}, FieldDialog::IDC_SAFE_TYPES, tr("&Only safe mappings"));
    target.GetGrid()->setColumnStretch(1, 1);
    // The stretch takes the height left over, so the two frames stay together at the top.
    form.AddStretch(1);
}

void CPmxConfigDialogFieldView::SetFocus(UINT nId)
{
    // The base call comes first, so that nothing it does while moving the focus can undo the
    // selection made below.
    CPmxDialogView::SetFocus(nId);
    QWidget* pControl = FindControl(nId);
    // A combo box has a line edit only while it is editable: the name's text gets selected, but
    // the type list, which is not made editable here, fails both tests and stays as it is. A null
    // pControl fails both casts too.
    if (auto* pCombo = qobject_cast<QComboBox*>(pControl); pCombo != nullptr && pCombo->lineEdit() != nullptr)
        pCombo->lineEdit()->selectAll();
    else if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
        pEdit->selectAll();
}
