#include "CZxException.h"

#include <gtest/gtest.h>

#include <string>

#include "CZxFrameworkException.h"
#include "CZxMessageBox.h"
#include "IZxMessageBoxPort.h"

namespace
{
// Remembers the one box it was asked to show and answers with a chosen value.
class CRecordingPort : public IZxMessageBoxPort
{
public:
    explicit CRecordingPort(int nAnswer) : m_nAnswer(nAnswer) {}

    int MessageBox(HWND hParent, const CString& strText, const CString& strCaption, UINT nType) override
    {
        ++m_nCalls;
        m_hParent = hParent;
        m_strText = strText;
        m_strCaption = strCaption;
        m_nType = nType;
        return m_nAnswer;
    }

    int m_nAnswer;
    int m_nCalls = 0;
    HWND m_hParent = nullptr;
    CString m_strText;
    CString m_strCaption;
    UINT m_nType = 0;
};

// Like the script backends' exceptions: the shown message is made from the stored one.
class CPrefixedException : public CZxException
{
public:
    explicit CPrefixedException(const CString& strMessage) : m_strMessage(strMessage) {}

    int GetErrNumber() const override { return 7; }
    int GetErrCode() const override { return -1; }
    CString GetErrString() const override { return m_strMessage; }
    CString GetErrMessage() const override { return u"Error: " + m_strMessage; }

private:
    CString m_strMessage;
};

// Each test starts without a port and leaves none behind.
class CZxExceptionTest : public ::testing::Test
{
protected:
    void SetUp() override { CZxMessageBox::SetPort(nullptr); }
    void TearDown() override { CZxMessageBox::SetPort(nullptr); }
};
} // namespace

TEST_F(CZxExceptionTest, DoMessageBoxShowsTheMessageThroughThePortAndGivesItsAnswer)
{
    CRecordingPort port(42);
    CZxMessageBox::SetPort(&port);
    int nOwner = 0;

    const int nAnswer = CPrefixedException(u"disk full").DoMessageBox(&nOwner);

    EXPECT_EQ(42, nAnswer);
    EXPECT_EQ(1, port.m_nCalls);
    EXPECT_EQ(&nOwner, port.m_hParent);
    EXPECT_EQ(CString(u"Error: disk full"), port.m_strText);
    EXPECT_EQ(CString(u"Error"), port.m_strCaption);
    EXPECT_EQ(MB_OK | MB_ICONERROR, port.m_nType);
}

TEST_F(CZxExceptionTest, DoMessageBoxWithoutAPortWritesToStandardErrorAndDoesNotWait)
{
    ::testing::internal::CaptureStderr();
    const int nAnswer = CZxFrameworkException(3, u"Tabelle \u00fcbersprungen").DoMessageBox(nullptr);
    const std::string strOutput = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(IDOK, nAnswer);
    EXPECT_EQ("Error: Tabelle \xc3\xbc" "bersprungen\n", strOutput);
}

TEST_F(CZxExceptionTest, RemovingThePortFallsBackToStandardError)
{
    CRecordingPort port(IDOK);
    CZxMessageBox::SetPort(&port);
    CZxMessageBox::SetPort(nullptr);

    ::testing::internal::CaptureStderr();
    CZxFrameworkException(1, u"gone").DoMessageBox(nullptr);
    const std::string strOutput = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(0, port.m_nCalls);
    EXPECT_EQ("Error: gone\n", strOutput);
}

TEST_F(CZxExceptionTest, WhatIsTheShownMessageInUtf8AndStaysPut)
{
    const CPrefixedException error(u"\u65e5\u672c");
    const char* pszFirst = error.what();

    EXPECT_STREQ("Error: \xe6\x97\xa5\xe6\x9c\xac", pszFirst);
    EXPECT_EQ(pszFirst, error.what());
}

// The class of a failure decides what the row copy does with it, so each SQLSTATE family that
// the drivers here report lands in the right one.
TEST(CZxExceptionClassTest, TheSqlStateDecidesTheClass)
{
    using Class = CZxException::ErrorClass;
    const struct
    {
        const char16_t* pszSqlState;
        Class nClass;
    } cases[] = {
        {u"08S01", Class::ConnectionLost}, // communication link failure
        {u"08001", Class::ConnectionLost}, {u"08003", Class::ConnectionLost},
        {u"HYT00", Class::ConnectionLost}, // timeout expired
        {u"HYT01", Class::ConnectionLost}, // connection timeout expired
        {u"40003", Class::ConnectionLost}, // statement completion unknown
        {u"57P01", Class::ConnectionLost}, // PostgreSQL: administrator shut the server down
        {u"22001", Class::RowRefused},     // string data right truncation
        {u"22003", Class::RowRefused},     // numeric value out of range
        {u"23000", Class::RowRefused},     // integrity constraint violation
        {u"23505", Class::RowRefused},     // unique violation
        {u"42S02", Class::Other},          {u"40001", Class::Other}, {u"HY000", Class::Other},
        {u"57P02", Class::Other},          {u"", Class::Other},      {u"08", Class::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CZxException::ClassOfSqlState(c.pszSqlState), c.nClass) << CString(c.pszSqlState).ToUtf8();
}
