#pragma once
#include <climits>
#include <new>

// A member that counts the live objects holding one and lets a set number of copies succeed
// before the next fails as an allocation would: a copy that fails halfway then shows whether
// the copier frees what it had already copied.
class CLiveCount
{
public:
    CLiveCount() { ++s_nLive; }
    CLiveCount(const CLiveCount&)
    {
        if (s_nCopiesLeft <= 0)
            throw std::bad_alloc();
        --s_nCopiesLeft;
        ++s_nLive;
    }
    CLiveCount& operator=(const CLiveCount&) = default;
    ~CLiveCount() { --s_nLive; }

    static int GetLive() { return s_nLive; }
    static void AllowCopies(int nCopies) { s_nCopiesLeft = nCopies; }
    static void AllowAllCopies() { s_nCopiesLeft = INT_MAX; }

private:
    static inline int s_nLive = 0;
    static inline int s_nCopiesLeft = INT_MAX;
};
