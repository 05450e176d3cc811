#pragma once
#include <string>
#include <vector>

#include "IZxMessageBoxPort.h"

// The warnings a library raises through the message box port, kept as "caption: text" while
// the object lives; any box that is not a warning fails the test.
class CWarningBoxes : public IZxMessageBoxPort
{
public:
    CWarningBoxes();
    ~CWarningBoxes() override;
    CWarningBoxes(const CWarningBoxes&) = delete;
    CWarningBoxes& operator=(const CWarningBoxes&) = delete;

    int MessageBox(HWND hParent, const CString& strText, const CString& strCaption, UINT nType) override;

    std::vector<std::string> m_texts;
};
