#include "CPmxTableOptionsView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <initializer_list>

#include "base/CPmxLayout.h"
#include "base/CPmxQtText.h"
#include "controls/CPmxSliderWidget.h"
#include "controls/CPmxTriStateCheckBox.h"
#include "gui/config/CPmxChunkSlider.h"
#include "gui/config/CPmxConfigDialog.h"
#include "gui/config/CPmxTableOptions.h"

namespace
{
using Options = CPmxTableOptions;

// Each option's box text: short, so that the form fits the room beside the tree. The letters
// differ from each other, from the name group's and from the wizard's buttons.
QString OptionText(Options::Option nOption)
{
    switch (nOption)
    {
    case Options::COPY_STRUCTURE:
        return QStringLiteral("Copy st&ructure");
    case Options::COPY_INDEXES:
        return QStringLiteral("Copy &indexes");
    case Options::COPY_FOREIGN_KEYS:
        return QStringLiteral("Copy foreign &keys");
    case Options::OVERWRITE_TABLE:
        return QStringLiteral("&Overwrite an existing table");
    case Options::TRUNCATE_TABLE:
        return QStringLiteral("Tr&uncate an existing table");
    case Options::MODIFY_FIELDS:
        return QStringLiteral("Modify &fields");
    case Options::MODIFY_INDEXES:
        return QStringLiteral("Modify inde&xes");
    case Options::MODIFY_FOREIGN_KEYS:
        return QStringLiteral("Modify foreign ke&ys");
    case Options::COPY_DATA:
        return QStringLiteral("Copy &data");
    case Options::OPTION_COUNT:
        break;
    }
    return {};
}

struct COptionGroup
{
    const char* pszTitle;
    std::initializer_list<Options::Option> options;
};

const COptionGroup kOptionGroups[] = {
    {"Structure",
     {Options::COPY_STRUCTURE, Options::COPY_INDEXES, Options::COPY_FOREIGN_KEYS, Options::OVERWRITE_TABLE,
      Options::TRUNCATE_TABLE}},
    {"Changes to an existing table", {Options::MODIFY_FIELDS, Options::MODIFY_INDEXES, Options::MODIFY_FOREIGN_KEYS}},
    {"Data", {Options::COPY_DATA}},
};

const Options::COption& FindOption(Options::Option nOption)
{
    for (const Options::COption& option : Options::All())
        if (option.nOption == nOption)
            return option;
    return Options::All().front();
}

QString ChunkText(int nValue)
{
    return CPmxQtText::ToQt(CPmxChunkSlider::Format(nValue));
}
} // namespace

CPmxTableOptionsView::CPmxTableOptionsView(CPmxConfigDialog& dialog, QWidget* pParent)
    : CPmxDialogView(dialog, pParent, true)
{
    // The room beside the tree is narrow and may be low: the form scrolls rather than cut a text.
    auto* pScroll = new QScrollArea(this);
    pScroll->setFrameShape(QFrame::NoFrame);
    pScroll->setWidgetResizable(true);
    // Tab goes from control to control, and the area scrolls to each; the area is no stop.
    pScroll->setFocusPolicy(Qt::NoFocus);
    m_pFormWidget = new QWidget(pScroll);
    m_pForm = new QVBoxLayout(m_pFormWidget);
    pScroll->setWidget(m_pFormWidget);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(pScroll);
}

CPmxLayout CPmxTableOptionsView::AddGroup(CPmxLayout& form, const QString& strTitle, bool bGrid)
{
    auto* pGroup = new QGroupBox(strTitle, m_pFormWidget);
    form.Place(pGroup);
    if (bGrid)
        return CPmxLayout(*this, new QGridLayout(pGroup), pGroup);
    return CPmxLayout(*this, new QVBoxLayout(pGroup), pGroup);
}

void CPmxTableOptionsView::AddOptions(CPmxLayout& form, bool bAllTables)
{
    for (const COptionGroup& group : kOptionGroups)
    {
        CPmxLayout boxes = AddGroup(form, QString::fromUtf8(group.pszTitle), false);
        for (Options::Option nOption : group.options)
        {
            const Options::COption& option = FindOption(nOption);
            if (bAllTables)
                boxes.Add<CPmxTriStateCheckBox>(option.nTablesId, OptionText(nOption));
            else
                boxes.Add<QCheckBox>(option.nTableId, OptionText(nOption));
        }
    }
}

void CPmxTableOptionsView::AddChunk(CPmxLayout& form, const CChunkIds& ids)
{
    CPmxLayout chunk = AddGroup(form, QStringLiteral("Chunk size for parallel copy"), true);
    auto* pCaption = chunk.At<QLabel>({0, 0}, ids.nCaption, QStringLiteral("Rows &per chunk:"));
    chunk.At<QLabel>({0, 1, 1, 1, Qt::AlignRight}, ids.nValue, QString());
    pCaption->setBuddy(chunk.At<CPmxSliderWidget>({1, 0, 1, 2}, ids.nSlider));
    chunk.At<QLabel>({2, 0, 1, 1, Qt::AlignLeft}, ids.nMin, ChunkText(CPmxChunkSlider::kMin));
    chunk.At<QLabel>({2, 1, 1, 1, Qt::AlignRight}, ids.nMax, ChunkText(CPmxChunkSlider::kMax));
}
