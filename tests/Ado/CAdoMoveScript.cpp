#include "CAdoMoveScript.h"

#include <cstring>

#include "CAdoException.h"

const std::vector<CAdoMoveStep>& CAdoMoveScript::FiveRecords()
{
    static const std::vector<CAdoMoveStep> steps = {
        {"", 0, "1"},                 // opened on the first record
        {"Previous", 0, "BOF"},       // before the first: no error yet
        {"Previous", 0, "3021"},      // back from BOF
        {"Move", 0, "3021"},          // no current record to stay on
        {"Next", 0, "1"},             // forward from BOF is allowed
        {"Move", 3, "4"},
        {"Next", 0, "5"},
        {"Next", 0, "EOF"},           // after the last: no error yet
        {"Next", 0, "3021"},          // on from EOF
        {"Move", 2, "3021"},
        {"Previous", 0, "5"},         // back from EOF is allowed
        {"Move", -2, "3"},
        {"Move", 0, "3"},
        {"Move", 10, "EOF"},          // a target past the end stops at EOF
        {"Move", -3, "3"},
        {"Move", -10, "BOF"},         // and one before the start at BOF
        {"Move", -1, "3021"},
        {"Last", 0, "5"},
        {"First", 0, "1"},
        {"Move", 1, "2"},
    };
    return steps;
}

std::string CAdoMoveScript::Position(IAdoRecordset& rs)
{
    if (rs.IsBOF())
    {
        return "BOF";
    }
    if (rs.IsEOF())
    {
        return "EOF";
    }
    return std::to_string(rs.GetValue(0).GetInteger());
}

void CAdoMoveScript::Run(IAdoRecordset& rs, const std::vector<CAdoMoveStep>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const CAdoMoveStep& step = steps[i];
        SCOPED_TRACE(::testing::Message() << "step " << i << ": " << step.pszMove << " " << step.nRecords);
        const std::string strBefore = Position(rs);
        std::string strOutcome;
        try
        {
            if (std::strcmp(step.pszMove, "First") == 0)
                rs.MoveFirst();
            else if (std::strcmp(step.pszMove, "Last") == 0)
                rs.MoveLast();
            else if (std::strcmp(step.pszMove, "Next") == 0)
                rs.MoveNext();
            else if (std::strcmp(step.pszMove, "Previous") == 0)
                rs.MovePrevious();
            else if (std::strcmp(step.pszMove, "Move") == 0)
                rs.Move(step.nRecords);
            strOutcome = Position(rs);
        }
        catch (const CAdoException& e)
        {
            strOutcome = std::to_string(e.GetErrNumber());
            EXPECT_EQ(strBefore, Position(rs)) << "a failed move must not move the cursor";
        }
        EXPECT_EQ(step.pszExpected, strOutcome);
    }
}
