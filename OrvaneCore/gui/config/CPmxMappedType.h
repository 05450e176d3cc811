#pragma once
#include "CZxFieldInfo.h"

// What a field retyped through the type table keeps: the type, length and scale the table set on
// it become the field's mapped ones, which the run and the tree read.
class CPmxMappedType
{
public:
    static void Apply(CZxFieldInfo& field)
    {
        field.SetTypeMapped(field.GetSQLType());
        field.UpdateTypeMappedString();
        field.SetAutoIncrMapped(field.GetAutoIncrement());
        field.SetUnsignedMapped(field.GetUnsigned());
        if (field.HaveLength())
            field.SetLengthMapped(field.GetSQLLength());
        if (field.HaveScale())
            field.SetScaleMapped(field.GetSQLScale());
    }
};
