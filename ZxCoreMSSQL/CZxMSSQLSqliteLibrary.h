#pragma once

// The SQLite library that SQLite's ODBC driver runs on, set up once for this process before the
// driver first starts it. SQLite counts every allocation in process-wide statistics under one
// lock by default; with a worker per chunk each reading its own connection, every value the
// driver turns into text takes that lock, and the workers read one after the other (8 workers
// read slower than one). Nothing here reads those statistics, so they are switched off.
class CZxMSSQLSqliteLibrary
{
public:
    // Loads the library the driver links (libsqlite3.so.0) and switches the statistics off,
    // once. Where the library is missing, or SQLite was already started in this process, it
    // stays as it is: only the speed of parallel reads depends on it.
    static void Prepare();
};
