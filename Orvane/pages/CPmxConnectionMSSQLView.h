#pragma once
#include "CPmxConnectionView.h"

class CPmxConnectionMSSQL;

// The SQL Server page's form: the server and the way to reach it, the login, the database and
// its schema, the TLS 1.2 box, with the buttons that list the databases and test the connection.
// The SQL Azure form is the same with an encryption box.
class CPmxConnectionMSSQLView : public CPmxConnectionView
{
    Q_OBJECT

public:
    CPmxConnectionMSSQLView(CPmxConnectionMSSQL& page, QWidget* pParent);

protected:
    CPmxConnectionMSSQLView(CPmxConnectionMSSQL& page, QWidget* pParent, bool bEncryption);
};
