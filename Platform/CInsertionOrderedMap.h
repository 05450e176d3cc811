#pragma once
#include <string_view>
#include <unordered_map>

#include "CList.h"
#include "CString.h"
#include "PlatformTypes.h"

// Map from case-sensitive string keys to values with the MFC calls, behind CMapStringToString
// and CMapStringToPtr. Lookups go through a hash index; iteration follows insertion order, and
// setting an existing key keeps its place. The entries live in a CList, so a POSITION is the
// entry's node and removing the entry just handed out by GetNextAssoc is safe while iterating.
// New code walks the entries in order with range-for: for (const auto& [strKey, value] : map).
template <class VALUE, class ARG_VALUE = const VALUE&>
class CInsertionOrderedMap
{
public:
    int GetCount() const { return m_entries.GetCount(); }
    int GetSize() const { return m_entries.GetCount(); }
    BOOL IsEmpty() const { return m_entries.IsEmpty(); }

    BOOL Lookup(const CString& key, VALUE& rValue) const
    {
        const auto it = m_index.find(key.View());
        if (it == m_index.end())
            return FALSE;
        rValue = m_entries.GetAt(it->second).value;
        return TRUE;
    }

    // A missing key is added with an empty value.
    VALUE& operator[](const CString& key)
    {
        const auto it = m_index.find(key.View());
        if (it != m_index.end())
            return m_entries.GetAt(it->second).value;
        const POSITION position = m_entries.AddTail(CEntry{key, VALUE()});
        CEntry& entry = m_entries.GetAt(position);
        try
        {
            m_index.emplace(entry.key.View(), position);
        }
        catch (...)
        {
            m_entries.RemoveAt(position);
            throw;
        }
        return entry.value;
    }

    void SetAt(const CString& key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(const CString& key)
    {
        const auto it = m_index.find(key.View());
        if (it == m_index.end())
            return FALSE;
        const POSITION position = it->second;
        // The index key views the entry's text, so it goes first.
        m_index.erase(it);
        m_entries.RemoveAt(position);
        return TRUE;
    }

    void RemoveAll() noexcept
    {
        m_index.clear();
        m_entries.RemoveAll();
    }

    // NULL when the map is empty; GetNextAssoc sets it to NULL after the last entry.
    POSITION GetStartPosition() const { return m_entries.GetHeadPosition(); }
    void GetNextAssoc(POSITION& rNextPosition, CString& rKey, VALUE& rValue) const
    {
        const CEntry& entry = m_entries.GetNext(rNextPosition);
        rKey = entry.key;
        rValue = entry.value;
    }

private:
    struct CEntry
    {
        CString key;
        VALUE value;
    };

public:
    // The entries are read-only here: a key changed in place would no longer be found.
    typename CList<CEntry>::const_iterator begin() const { return m_entries.begin(); }
    typename CList<CEntry>::const_iterator end() const { return m_entries.end(); }

private:
    CList<CEntry> m_entries;
    // Views of the keys held by m_entries, whose nodes never move.
    std::unordered_map<std::u16string_view, POSITION> m_index;
};
