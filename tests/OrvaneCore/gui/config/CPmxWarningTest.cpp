/*
 * Checks how an element's code, its type in the tree and the codes of its child nodes turn into
 * the text and severity the pane shows. A table of cases goes through the static
 * CPmxWarning::Evaluate, which needs no pane. A second test then drives one pane through several
 * elements to check what it keeps between them. Catalogue texts are looked up by number through
 * OrvaneMessages::LoadString, so those cases follow the catalogue's wording, while the fixed
 * English texts are compared character for character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/config/CPmxWarning.h"
#include "OrvaneMessages.h"

namespace
{
// The tree's element types.
constexpr int kDatabase = 1;
// The plural types are group nodes and the singular ones their items, and Evaluate tells them
// apart: code 102 gives text 5251 with a warning on kFields, but the no-problem text 5209 without
// a severity on kField.
constexpr int kTables = 2;
constexpr int kTable = 3;
constexpr int kFields = 4;
constexpr int kField = 5;
constexpr int kIndexes = 6;
constexpr int kIndex = 7;
constexpr int kForeignKeys = 8;
constexpr int kForeignKey = 9;

constexpr UINT kNone = CPmxWarning::SEVERITY_NONE;
constexpr UINT kError = CPmxWarning::SEVERITY_ERROR;
constexpr UINT kWarning = CPmxWarning::SEVERITY_WARNING;

using Children = std::vector<CPmxWarning::Child>;

// A table's three nodes carrying the given codes.
Children Nodes(int nFields, int nIndexes, int nForeignKeys)
{
    // All three nodes are passed even when their code is 0, so Nodes(0, 102, 0) means two nodes
    // with nothing to report, not two absent ones. An empty list is a separate case: code 102 on a
    // table then gives 5209, still as a warning.
    return {{kFields, nFields}, {kIndexes, nIndexes}, {kForeignKeys, nForeignKeys}};
}

// What the pane must say: a catalogue text by number, or (nTextId 0) the fixed English text.
struct CCase
{
    // The rows below fill these members by position and several of them are plain ints, so
    // swapping two members could move values into the wrong column and still compile.
    int nCode;
    int nType;
    Children children;
    int nTextId;
    // Read only when nTextId is 0, which is why the catalogue rows can leave it null.
    const char16_t* pszText;
    // Stated per row because the text doesn't settle it: 5260 is an error for code 59 but a
    // warning for code 103, and 5209 comes with either kNone or kWarning.
    UINT nSeverity;
};

// For a table the children choose the text. Code 2 looks for nodes carrying 2, while code 102 and
// the type changes look for nodes carrying 102. So code 2 with Nodes(0, 2, 102) names the indexes
// node alone and gives 5206, whereas Nodes(2, 0, 2) has two matches and gives the several-nodes
// text 5208.
const CCase kCases[] = {
    // By the element's own code.
    {0, kField, {}, 5209, nullptr, kNone},
    {1, kTable, {}, 5210, nullptr, kError},
    {3, kDatabase, {}, 5211, nullptr, kError},
    {4, kIndex, {}, 5212, nullptr, kError},
    {5, kForeignKey, {}, 5213, nullptr, kError},
    {6, kForeignKey, {}, 5214, nullptr, kError},
    {7, kField, {}, 5215, nullptr, kError},
    {8, kField, {}, 5216, nullptr, kError},
    {9, kForeignKey, {}, 5217, nullptr, kError},
    {12, kTable, {}, 5218, nullptr, kError},
    {50, kField, {}, 5269, nullptr, kError},
    // In the error range, yet only a warning in the pane.
    {51, kField, {}, 5270, nullptr, kWarning},
    {52, kForeignKey, {}, 0,
     u"Some fields in the Foreign Key have different types. Change field type for corresponding Foreign Key.", kError},
    {53, kIndex, {}, 0, u"Columns that are of the large object (LOB) data types cannot be specified as columns for an index.",
     kError},
    {54, kIndex, {}, 0, u"Incorrect relation error: field length doesn\u2019t match Index length for this field.", kError},
    {55, kIndex, {}, 0, u"Incorrect index error: Table doesn't allow to create keys indicating the same field.", kError},
    {56, kIndex, {}, 0, u"Incorrect index error: Index name is match with one of reserved words.", kError},
    {57, kForeignKey, {}, 0,
     u"Incorrect foreign key error: There is no index or it's unchecked for field in referenced table.", kError},
    {58, kForeignKey, {}, 0, u"Incorrect foreign key error: Referenced column is not a unique or primary index.", kError},
    {59, kField, {}, 5260, nullptr, kError},
    {60, kField, {}, 0, u"There can be only one autoincrement field.", kError},
    {61, kForeignKey, {}, 0,
     u"Incorrect foreign key error: Introducing FOREIGN KEY constraint on table may cause cycles or multiple cascade "
     u"paths.",
     kError},
    {62, kField, {}, 0, u"Unsupported data type.", kError},
    {63, kIndex, {}, 0,
     u"The column cannot be a column of a primary key or unique key constraint because it can contain null values.",
     kError},
    {101, kTable, {}, 5259, nullptr, kWarning},
    {103, kField, {}, 5260, nullptr, kWarning},
    {104, kField, {}, 5261, nullptr, kWarning},
    {105, kIndex, {}, 5262, nullptr, kWarning},
    {106, kForeignKey, {}, 5263, nullptr, kWarning},
    {109, kField, {}, 4588, nullptr, kWarning},
    {111, kField, {}, 4589, nullptr, kWarning},
    {116, kTable, {}, 4202, nullptr, kWarning},
    {117, kTable, {}, 0, u"Tables without a clustered index. Please create a clustered index or primary key and try again.",
     kWarning},
    // A code neither table lists.
    {10, kField, {}, 5209, nullptr, kNone},
    {118, kField, {}, 5209, nullptr, kNone},

    // Type changes, by the element's type; a field names its own change.
    {107, kField, {}, 4011, nullptr, kWarning},
    {108, kField, {}, 4012, nullptr, kWarning},
    {112, kField, {}, 5264, nullptr, kWarning},
    {113, kField, {}, 5266, nullptr, kWarning},
    {114, kField, {}, 5265, nullptr, kWarning},
    {115, kField, {}, 5267, nullptr, kWarning},
    {107, kDatabase, {}, 5254, nullptr, kWarning},
    {108, kDatabase, {}, 5254, nullptr, kWarning},
    {112, kTables, {}, 5250, nullptr, kWarning},
    {115, kFields, {}, 5250, nullptr, kWarning},
    {113, kTable, Nodes(102, 0, 0), 5250, nullptr, kWarning},
    // Only the fields node is named; any two nodes give the several-nodes text.
    {107, kTable, Nodes(0, 102, 0), 5209, nullptr, kWarning},
    {114, kTable, Nodes(0, 102, 102), 5258, nullptr, kWarning},
    // Cells the code leaves empty keep the first table's result.
    {107, kIndexes, {}, 5209, nullptr, kNone},
    {108, kForeignKeys, {}, 5209, nullptr, kNone},
    {112, kIndex, {}, 5209, nullptr, kNone},

    // A child has warnings.
    {102, kDatabase, {}, 5254, nullptr, kWarning},
    {102, kTables, {}, 5250, nullptr, kWarning},
    {102, kFields, {}, 5251, nullptr, kWarning},
    {102, kIndexes, {}, 5252, nullptr, kWarning},
    {102, kForeignKeys, {}, 5253, nullptr, kWarning},
    {102, kTable, Nodes(102, 0, 0), 5255, nullptr, kWarning},
    {102, kTable, Nodes(0, 102, 0), 5256, nullptr, kWarning},
    {102, kTable, Nodes(0, 0, 102), 5257, nullptr, kWarning},
    {102, kTable, Nodes(102, 102, 0), 5258, nullptr, kWarning},
    {102, kTable, Nodes(102, 102, 102), 5258, nullptr, kWarning},
    // A node with an error is not one with warnings.
    {102, kTable, Nodes(2, 0, 102), 5257, nullptr, kWarning},
    {102, kTable, {}, 5209, nullptr, kWarning},
    {102, kField, {}, 5209, nullptr, kNone},

    // A checked child has errors.
    {2, kDatabase, {}, 5204, nullptr, kError},
    {2, kTables, {}, 5200, nullptr, kError},
    {2, kFields, {}, 5201, nullptr, kError},
    {2, kIndexes, {}, 5202, nullptr, kError},
    {2, kForeignKeys, {}, 5203, nullptr, kError},
    {2, kTable, Nodes(2, 0, 0), 5205, nullptr, kError},
    {2, kTable, Nodes(0, 2, 102), 5206, nullptr, kError},
    {2, kTable, Nodes(0, 0, 2), 5207, nullptr, kError},
    {2, kTable, Nodes(2, 0, 2), 5208, nullptr, kError},
    {2, kTable, {}, 5209, nullptr, kError},
    {2, kField, {}, 5209, nullptr, kNone},
    {2, kIndex, {}, 5209, nullptr, kNone},
};

TEST(CPmxWarningTest, SaysWhatIsWrongByCodeTypeAndChildren)
{
    for (const CCase& test : kCases)
    {
        const CPmxWarning::Message message = CPmxWarning::Evaluate(test.nCode, test.nType, test.children);
        // The EXPECT checks don't stop the loop, so one run can report several wrong rows. The
        // label gives the inputs of the row, as in "code 2, type 3, 3 children".
        const std::string strCase = "code " + std::to_string(test.nCode) + ", type " + std::to_string(test.nType) +
                                    ", " + std::to_string(test.children.size()) + " children";
        EXPECT_EQ(test.nSeverity, message.nSeverity) << strCase;
        EXPECT_EQ(test.nTextId, message.nTextId) << strCase;
        if (test.nTextId == 0)
            EXPECT_EQ(CString(test.pszText), message.strText) << strCase;
        else
        {
            // Two empty strings would compare equal on the next check, so an empty text is ruled
            // out on its own.
            EXPECT_FALSE(message.strText.IsEmpty()) << strCase;
            EXPECT_EQ(OrvaneMessages::LoadString(test.nTextId), message.strText) << strCase;
        }
    }
}

// The pane starts with the no-problem text and speaks for each element it is given, asking its
// widget to repaint every time.
TEST(CPmxWarningTest, KeepsTheLastElementsMessageAndRedraws)
{
    CPmxWarning pane;
    EXPECT_EQ(OrvaneMessages::LoadString(5209), pane.GetText());
    EXPECT_EQ(kNone, pane.GetSeverity());
    int nRedraws = 0;
    // Installed only after the starting state has been read, so the count covers the SetElement
    // calls below. The lambda refers to the local counter, which has to stay alive through those
    // calls.
    pane.SetRedraw([&nRedraws] { ++nRedraws; });

    pane.SetElement(62, kField, {});
    EXPECT_EQ(CString(u"Unsupported data type."), pane.GetText());
    EXPECT_EQ(kError, pane.GetSeverity());
    // Two nodes carry 102, so the several-nodes text replaces the one for code 62. The severity
    // falls from error to warning: the pane shows the latest element, not the worst one seen.
    pane.SetElement(102, kTable, Nodes(102, 102, 0));
    EXPECT_EQ(OrvaneMessages::LoadString(5258), pane.GetText());
    EXPECT_EQ(kWarning, pane.GetSeverity());
    // Code 0 has to clear both the text and the severity left by the element before it.
    pane.SetElement(0, kTable, Nodes(0, 0, 0));
    EXPECT_EQ(OrvaneMessages::LoadString(5209), pane.GetText());
    EXPECT_EQ(kNone, pane.GetSeverity());
    EXPECT_EQ(3, nRedraws);
}
} // namespace
