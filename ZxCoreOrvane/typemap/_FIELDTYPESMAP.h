#pragma once

// One row of a type map: a type the destination offers, its value group, how wide it is and
// which lengths the field editor allows. A row named "SEPARATOR" is no type but a break between
// families of types in a list.
struct _FIELDTYPESMAP
{
    const char16_t* szTypeName; // constant literal, not owned
    int nDataType;              // DataTypes group
    int nSizeRank;              // within a group, smaller is narrower
    int nDefaultLength;         // -1: the type takes no length
    int nMinLength;             // -1: none
    int nMaxLength;             // -1: no upper bound
    int bAutoIncrement;         // a column of this type may be auto-increment
    int nFlag7;                 // carried with the row; nothing reads it
    int bIndexable;             // a column of this type may stand in an index
};
