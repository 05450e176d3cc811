#pragma once
#include "CPmxConnectionView.h"

class CPmxConnectionDump;

// The form of both script pages (their ids come from the page): the output file with its
// Browse button, the database name and the comments box.
class CPmxConnectionDumpView : public CPmxConnectionView
{
    Q_OBJECT

public:
    CPmxConnectionDumpView(CPmxConnectionDump& page, QWidget* pParent);
};
