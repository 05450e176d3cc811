#pragma once
#include "CString.h"

class CZxSerializer;

// A session's sections as one text, to tell whether the working session changed since it was
// loaded or saved: every section below the serializer's current one, with each value's name
// and text (its length first, so that no text can pass for another's lines), in their order.
// The current section's own values are left out: a file's root holds its name and the version
// that wrote it, which say nothing of what the session does.
class CPmxSessionSnapshot
{
public:
    static CString Take(CZxSerializer& serializer);

private:
    static void AddSections(CZxSerializer& serializer, const CString& strPath, CString& rstrText);
};
