#pragma once

class CZxDatabaseInfo;

// Settles the keys of a converted structure against what its destination can hold, once every
// table is converted, since a foreign key joins two tables that are converted apart:
// - a column of an unbounded text (CLOB, TEXT, NVARCHAR(MAX), ...) in a primary key or unique
//   key becomes the destination's longest bounded text a key can hold (the product's type table
//   in Dialect/ holds the limits): a key the source has is kept, and a longer value fails its
//   row rather than the key being lost;
// - a key or index that the destination still cannot hold is left out, and so is every foreign
//   key that references a key left out, as the child table could not be made with it;
// - the columns of a foreign key take the type, length and scale of the columns they
//   reference, as DB2 refuses a foreign key whose columns differ in type from its key.
// Every change and every part left out is told through CZxWarning, one sentence per object.
// Destinations of other products keep their keys and indexes; their foreign-key columns still
// follow the referenced types. No state: all operations are static.
class CZxCoreConvertKeys
{
public:
    static void Settle(CZxDatabaseInfo& database);
};
