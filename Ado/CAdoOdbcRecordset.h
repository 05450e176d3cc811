#pragma once
#include <memory>
#include <vector>

#include "CAdoCachedRecordset.h"
#include "CAdoOdbcHandle.h"

// The rows of an executed ODBC statement, fetched one at a time as the cursor needs them. Long
// texts and binary values are read in chunks. The statement is freed once its last row is read.
class CAdoOdbcRecordset : public CAdoCachedRecordset
{
public:
    explicit CAdoOdbcRecordset(std::shared_ptr<CAdoOdbcHandle> pStatement);

protected:
    BOOL FetchRow(std::vector<CAdoValue>& row) override;
    void ReleaseSource() override;

private:
    static std::vector<CAdoField> DescribeColumns(const CAdoOdbcHandle& statement);
    // Each sets value in place, in the memory it kept from the row it held before.
    void ReadValue(unsigned short nColumn, const CAdoField& field, CAdoValue& value);
    void ReadDateTime(unsigned short nColumn, int nSqlType, CAdoValue& value);
    // The text read, as a value of kind nKind; FALSE when it is NULL.
    BOOL ReadText(unsigned short nColumn, AdoValueKind nKind, CAdoValue& value);
    // Reads the whole value of a column in chunks of the C type into pBytes and nLength, valid
    // until the next value is read; FALSE when it is NULL. nTerminatorBytes is what the driver
    // adds after each chunk of text.
    BOOL ReadChunks(unsigned short nColumn, short nCType, std::size_t nTerminatorBytes, const BYTE*& pBytes,
                    std::size_t& nLength);

    std::shared_ptr<CAdoOdbcHandle> m_pStatement;
    // Where the driver writes each chunk, and a value of several chunks gathered; kept from value
    // to value so that their memory is reused.
    std::vector<BYTE> m_chunk;
    std::vector<BYTE> m_long;
};
