#pragma once
#include "CList.h"
#include "CString.h"

// The MFC list of strings.
class CStringList : public CList<CString, const CString&>
{
};
