#pragma once

// The SQLite library that SQLite's ODBC driver runs on, set up once for this process before the
// driver first starts it. By default SQLite guards its work with locks this program never needs:
// - it counts every allocation in process-wide statistics under one lock; with a worker per
//   chunk each reading its own connection, every value the driver turns into text takes that
//   lock, and the workers read one after the other (8 workers read slower than one). Nothing
//   here reads those statistics, so they are switched off;
// - it locks a connection for every call on it, so that two threads may share one. Every
//   connection of this program is used by one thread at a time (a worker, or the reader of a
//   copy, has its own), so SQLite runs in its multi-thread mode, where a connection has no lock:
//   the driver took and released it for every value of every row.
class CZxMSSQLSqliteLibrary
{
public:
    // Loads the library the driver links (libsqlite3.so.0) and sets it up as above, once. Where
    // the library is missing, or SQLite was already started in this process, it stays as it is:
    // only the speed of reading depends on it.
    static void Prepare();
};
