/*
 * Registers itself as the message box port for its lifetime; the destructor sets null, not an
 * earlier port, so instances must not be nested.
 */
#include "CWarningBoxes.h"

#include <gtest/gtest.h>

#include "CZxMessageBox.h"

CWarningBoxes::CWarningBoxes()
{
    CZxMessageBox::SetPort(this);
}

CWarningBoxes::~CWarningBoxes()
{
    CZxMessageBox::SetPort(nullptr);
}

int CWarningBoxes::MessageBox(HWND, const CString& strText, const CString& strCaption, UINT nType)
{
    m_texts.push_back(strCaption.ToUtf8() + ": " + strText.ToUtf8());
    EXPECT_EQ(nType, static_cast<UINT>(MB_ICONWARNING)) << strText.ToUtf8();
    return IDOK;
}
