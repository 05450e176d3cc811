#pragma once
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "PlatformTypes.h"

// The single-byte character sets a typed value may be stored in. Each charset code has a table
// of 256 UTF-16 units (byte 0 and bytes without a character hold 0); codes without a table of
// their own use ISO 8859-1. Tables from UTF-16 back to bytes are built on demand and kept in a
// few slots, refilled round-robin, since each takes 64 KiB.
class CZxCharsetTables
{
public:
    // UTF-16 unit -> byte; '?' where the charset has no byte for the unit.
    using CReverseTable = std::array<BYTE, 65536>;
    static constexpr int SLOT_COUNT = 5;
    static constexpr int NO_CHARSET = -1;

    CZxCharsetTables();
    CZxCharsetTables(const CZxCharsetTables&) = delete;
    CZxCharsetTables& operator=(const CZxCharsetTables&) = delete;

    // The cache every value of the process shares; safe to use from several threads.
    static CZxCharsetTables& GetShared();

    // The 256 units of the charset's bytes.
    static const char16_t* GetTable(int nCharSet);

    // Bytes in the charset as UTF-16; a byte without a character becomes '?'.
    static std::u16string Decode(std::string_view bytes, int nCharSet);

    // UTF-16 as bytes in the charset; a character without a byte (a surrogate pair counts as
    // one character) becomes '?'.
    std::string Encode(std::u16string_view text, int nCharSet);

    // The charset's reverse table. When two bytes share a unit, the higher byte is taken.
    // The table stays valid for as long as the caller holds it, even once its slot is refilled.
    std::shared_ptr<const CReverseTable> GetReverseTable(int nCharSet);

    // The charset code a slot holds, NO_CHARSET while it is empty (shows the refill order).
    int GetSlotCharSet(int nSlot) const;

private:
    static std::shared_ptr<const CReverseTable> BuildReverseTable(int nCharSet);

    mutable std::mutex m_lock;
    std::array<std::shared_ptr<const CReverseTable>, SLOT_COUNT> m_reverseTables;
    std::array<int, SLOT_COUNT> m_nSlotCharSets;
    int m_nNextSlot = 0;
};
