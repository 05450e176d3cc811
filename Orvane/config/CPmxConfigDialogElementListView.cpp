/*
 * Builds the one-column list of a table's members and picks the icon for each row. The constructor
 * looks up the tree picture for the logic's form once and keeps it in m_nTreeImage; GetItemIcon
 * then adds an offset for the row's state to it. A new kind of list needs its own entry in
 * kElementListPictures.
 */
#include "CPmxConfigDialogElementListView.h"

#include <QBoxLayout>
#include <QIcon>

#include "base/CPmxLayout.h"
#include "controls/CPmxOneColumnList.h"
#include "gui/config/CPmxConfigDialogElementList.h"
#include "gui/config/CPmxConfigDialogFKS.h"
#include "gui/config/CPmxConfigDialogFields.h"
#include "gui/config/CPmxConfigDialogIndexes.h"
#include "gui/config/CPmxStepConfigTreeElement.h"

namespace
{
using Element = CPmxStepConfigTreeElement;

// The tree's picture of a field, an index and a foreign key, by the list's form.
constexpr struct
{
    UINT nTemplate;
    int nTreeImage;
} kElementListPictures[] = {
    {CPmxConfigDialogFields::IDD, 4},
    {CPmxConfigDialogIndexes::IDD, 6},
    {CPmxConfigDialogFKS::IDD, 9},
};

int TreeImageOf(UINT nTemplate)
{
    for (const auto& picture : kElementListPictures)
    {
        if (picture.nTemplate == nTemplate)
            return picture.nTreeImage;
    }
    // A form that is not in the table gives 0, which GetItemIcon then uses as a picture number
    // like the others.
    return 0;
}
} // namespace

CPmxConfigDialogElementListView::CPmxConfigDialogElementListView(CPmxConfigDialogElementList& logic, QWidget* pParent)
    : CPmxDialogView(logic, pParent, true), m_nTreeImage(TreeImageOf(logic.GetTemplateID()))
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(8, 0, 0, 0);
    CPmxLayout form(*this, pLayout);
    form.AddPlaced<CPmxOneColumnList>({1}, logic.GetListId());
}

QIcon CPmxConfigDialogElementListView::GetItemIcon(UINT, int nImage) const
{
    static constexpr struct
    {
        int nRowImage;
        int nOffset;
    } kOffsets[] = {
        {CPmxConfigDialogElementList::ROW_CORRECT, 0},
        {CPmxConfigDialogElementList::ROW_ERROR, Element::IMAGE_ERROR},
        {CPmxConfigDialogElementList::ROW_WARNING, Element::IMAGE_WARNING},
    };
    for (const auto& offset : kOffsets)
    {
        // For an index list m_nTreeImage is 6, so a correct row loads :/tree/6.png and a row in
        // error the picture numbered 6 + IMAGE_ERROR.
        if (offset.nRowImage == nImage)
            return QIcon(QStringLiteral(":/tree/%1.png").arg(m_nTreeImage + offset.nOffset));
    }
    return QIcon();
}
