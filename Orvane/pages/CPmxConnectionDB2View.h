#pragma once
#include "CPmxConnectionView.h"

class CPmxConnectionDB2;

// The DB2 page's form: the server, the login, the database and its schema, with the buttons that
// list the schemas and test the connection.
class CPmxConnectionDB2View : public CPmxConnectionView
{
    Q_OBJECT

public:
    CPmxConnectionDB2View(CPmxConnectionDB2& page, QWidget* pParent);
};
