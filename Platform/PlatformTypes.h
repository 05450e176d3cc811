#pragma once
// The small vocabulary of Windows types that the system's interfaces are written in.
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONGLONG = std::int64_t;
using INT_PTR = std::intptr_t;
using LPCTSTR = const char16_t*;

// A wait without a time limit.
constexpr DWORD INFINITE = 0xFFFFFFFF;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Opaque position of an element inside a CList or a map, as MFC hands it out.
struct __POSITION {};
using POSITION = __POSITION*;
