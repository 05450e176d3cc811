#pragma once
#include <QColor>

#include "gui/controls/PmxColorRef.h"

// A colour of the logic (0x00BBGGRR) as Qt takes it.
class CPmxQtColor
{
public:
    static QColor ToQt(COLORREF crColor) { return QColor(GetRValue(crColor), GetGValue(crColor), GetBValue(crColor)); }
};
