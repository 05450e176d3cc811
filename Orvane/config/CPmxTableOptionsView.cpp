#include "CPmxTableOptionsView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <optional>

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

// The boxes in reading order, each under its group's title: the texts short so that the form
// fits the room beside the tree, their letters differing from each other, from the name group's
// and from what the window shows beside the page (its buttons and the steps' names).
struct COptionBox
{
    const char* pszGroup;
    Options::Option nOption;
    const char* pszText;
};

constexpr char kStructure[] = "Structure";
constexpr char kChanges[] = "Changes to an existing table";
constexpr char kData[] = "Data";

const COptionBox kOptionBoxes[] = {
    {kStructure, Options::COPY_STRUCTURE, "Copy st&ructure"},
    {kStructure, Options::COPY_INDEXES, "Copy &indexes"},
    {kStructure, Options::COPY_FOREIGN_KEYS, "Copy foreign &keys"},
    {kStructure, Options::OVERWRITE_TABLE, "O&verwrite an existing table"},
    {kStructure, Options::TRUNCATE_TABLE, "Truncate an existing tab&le"},
    {kChanges, Options::MODIFY_FIELDS, "Modif&y fields"},
    {kChanges, Options::MODIFY_INDEXES, "&Modify indexes"},
    {kChanges, Options::MODIFY_FOREIGN_KEYS, "Modify foreign key&s"},
    {kData, Options::COPY_DATA, "Co&py data"},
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
    std::optional<CPmxLayout> boxes;
    const char* pszGroup = nullptr;
    for (const COptionBox& box : kOptionBoxes)
    {
        if (box.pszGroup != pszGroup)
        {
            pszGroup = box.pszGroup;
            boxes.emplace(AddGroup(form, QString::fromUtf8(pszGroup), false));
        }
        const Options::COption& option = FindOption(box.nOption);
        const QString strText = QString::fromUtf8(box.pszText);
        if (bAllTables)
            boxes->Add<CPmxTriStateCheckBox>(option.nTablesId, strText);
        else
            boxes->Add<QCheckBox>(option.nTableId, strText);
    }
}

void CPmxTableOptionsView::AddChunk(CPmxLayout& form, const CChunkIds& ids)
{
    CPmxLayout chunk = AddGroup(form, QStringLiteral("Chunk size for parallel copy"), true);
    // The window's letters leave none for the caption: Tab reaches the slider.
    auto* pCaption = chunk.At<QLabel>({0, 0}, ids.nCaption, QStringLiteral("Rows per chunk:"));
    chunk.At<QLabel>({0, 1, 1, 1, Qt::AlignRight}, ids.nValue, QString());
    pCaption->setBuddy(chunk.At<CPmxSliderWidget>({1, 0, 1, 2}, ids.nSlider));
    chunk.At<QLabel>({2, 0, 1, 1, Qt::AlignLeft}, ids.nMin, ChunkText(CPmxChunkSlider::kMin));
    chunk.At<QLabel>({2, 1, 1, 1, Qt::AlignRight}, ids.nMax, ChunkText(CPmxChunkSlider::kMax));
}
