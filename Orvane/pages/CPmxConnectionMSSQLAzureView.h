#pragma once
#include "CPmxConnectionMSSQLView.h"

class CPmxConnectionMSSQLAzure;

// The SQL Azure page's form: the SQL Server form with its encryption box.
class CPmxConnectionMSSQLAzureView : public CPmxConnectionMSSQLView
{
    Q_OBJECT

public:
    CPmxConnectionMSSQLAzureView(CPmxConnectionMSSQLAzure& page, QWidget* pParent);
};
