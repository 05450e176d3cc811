#pragma once
#include <cerrno>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

#include "CPlatformException.h"
#include "PlatformTypes.h"

// Doubly linked list with the MFC calls. A POSITION is the address of an element's node, so it
// stays valid while that element lives, whatever else is inserted or removed. Misuse that MFC
// only asserts (an empty list's head, a null POSITION) throws CPlatformException here.
// The list never owns what its elements point to. begin()/end() let new code walk it with
// range-for and the standard algorithms; removing the element a loop stands on ends that loop's
// iterator, as with any linked list.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList
{
public:
    CList() = default;
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    CList(CList&& other) noexcept
        : m_pHead(std::exchange(other.m_pHead, nullptr)),
          m_pTail(std::exchange(other.m_pTail, nullptr)),
          m_nCount(std::exchange(other.m_nCount, 0))
    {
    }
    CList& operator=(CList&& other) noexcept
    {
        if (this != &other)
        {
            RemoveAll();
            m_pHead = std::exchange(other.m_pHead, nullptr);
            m_pTail = std::exchange(other.m_pTail, nullptr);
            m_nCount = std::exchange(other.m_nCount, 0);
        }
        return *this;
    }
    ~CList() { RemoveAll(); }

    // --- size
    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // --- head and tail
    TYPE& GetHead() { return CheckedEnd(m_pHead, u"GetHead")->data; }
    const TYPE& GetHead() const { return CheckedEnd(m_pHead, u"GetHead")->data; }
    TYPE& GetTail() { return CheckedEnd(m_pTail, u"GetTail")->data; }
    const TYPE& GetTail() const { return CheckedEnd(m_pTail, u"GetTail")->data; }

    TYPE RemoveHead() { return Extract(CheckedEnd(m_pHead, u"RemoveHead")); }
    TYPE RemoveTail() { return Extract(CheckedEnd(m_pTail, u"RemoveTail")); }

    POSITION AddHead(ARG_TYPE newElement) { return Link(nullptr, m_pHead, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return Link(m_pTail, nullptr, newElement); }

    // Copies the elements of pNewList, keeping their order; the list may be this one.
    void AddHead(const CList* pNewList)
    {
        const CNode* pNode = CheckedList(pNewList, u"AddHead")->m_pTail;
        for (int n = pNewList->m_nCount; n > 0; --n, pNode = pNode->pPrev)
            AddHead(pNode->data);
    }
    void AddTail(const CList* pNewList)
    {
        const CNode* pNode = CheckedList(pNewList, u"AddTail")->m_pHead;
        for (int n = pNewList->m_nCount; n > 0; --n, pNode = pNode->pNext)
            AddTail(pNode->data);
    }

    void RemoveAll() noexcept
    {
        while (m_pHead != nullptr)
            delete std::exchange(m_pHead, m_pHead->pNext);
        m_pTail = nullptr;
        m_nCount = 0;
    }

    // --- iteration: GetNext/GetPrev return the element at rPosition and move it on (NULL at the end)
    POSITION GetHeadPosition() const { return m_pHead; }
    POSITION GetTailPosition() const { return m_pTail; }
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, &CNode::pNext, u"GetNext"); }
    const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, &CNode::pNext, u"GetNext"); }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, &CNode::pPrev, u"GetPrev"); }
    const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, &CNode::pPrev, u"GetPrev"); }

    // --- access by position
    TYPE& GetAt(POSITION position) { return ToNode(position, u"GetAt")->data; }
    const TYPE& GetAt(POSITION position) const { return ToNode(position, u"GetAt")->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { ToNode(position, u"SetAt")->data = newElement; }
    void RemoveAt(POSITION position)
    {
        CNode* pNode = ToNode(position, u"RemoveAt");
        Unlink(pNode);
        delete pNode;
    }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter), as in MFC.
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddHead(newElement);
        CNode* pNode = ToNode(position, u"InsertBefore");
        return Link(pNode->pPrev, pNode, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddTail(newElement);
        CNode* pNode = ToNode(position, u"InsertAfter");
        return Link(pNode, pNode->pNext, newElement);
    }

    // --- search; NULL when not found
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* pNode = startAfter == nullptr ? m_pHead : ToNode(startAfter, u"Find")->pNext;
        while (pNode != nullptr && !(pNode->data == searchValue))
            pNode = pNode->pNext;
        return pNode;
    }
    POSITION FindIndex(int nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* pNode = m_pHead;
        while (nIndex-- > 0)
            pNode = pNode->pNext;
        return pNode;
    }

private:
    struct CNode : __POSITION
    {
        explicit CNode(ARG_TYPE value) : data(value) {}
        CNode* pPrev = nullptr;
        CNode* pNext = nullptr;
        TYPE data;
    };

    [[noreturn]] static void Fail(const char16_t* pszCall, const char16_t* pszProblem)
    {
        throw CPlatformException(EINVAL, CString(u"CList::") + pszCall + u": " + pszProblem);
    }
    static CNode* ToNode(POSITION position, const char16_t* pszCall)
    {
        if (position == nullptr)
            Fail(pszCall, u"null POSITION");
        return static_cast<CNode*>(position);
    }
    static CNode* CheckedEnd(CNode* pNode, const char16_t* pszCall)
    {
        if (pNode == nullptr)
            Fail(pszCall, u"the list is empty");
        return pNode;
    }
    static const CList* CheckedList(const CList* pList, const char16_t* pszCall)
    {
        if (pList == nullptr)
            Fail(pszCall, u"null list");
        return pList;
    }

    static TYPE& Step(POSITION& rPosition, CNode* CNode::*pLink, const char16_t* pszCall)
    {
        CNode* pNode = ToNode(rPosition, pszCall);
        rPosition = pNode->*pLink;
        return pNode->data;
    }

    // New node between pPrev and pNext (either null at an end of the list).
    POSITION Link(CNode* pPrev, CNode* pNext, ARG_TYPE newElement)
    {
        CNode* pNode = new CNode(newElement);
        pNode->pPrev = pPrev;
        pNode->pNext = pNext;
        (pPrev != nullptr ? pPrev->pNext : m_pHead) = pNode;
        (pNext != nullptr ? pNext->pPrev : m_pTail) = pNode;
        ++m_nCount;
        return pNode;
    }
    void Unlink(CNode* pNode) noexcept
    {
        (pNode->pPrev != nullptr ? pNode->pPrev->pNext : m_pHead) = pNode->pNext;
        (pNode->pNext != nullptr ? pNode->pNext->pPrev : m_pTail) = pNode->pPrev;
        --m_nCount;
    }
    // The element is moved out before the node is unlinked, so a throwing move leaves the list whole.
    TYPE Extract(CNode* pNode)
    {
        TYPE value(std::move(pNode->data));
        Unlink(pNode);
        delete pNode;
        return value;
    }

public:
    // --- range-for and the standard algorithms, head to tail
    template <bool bConst>
    class CIterator
    {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::forward_iterator_tag;
        using value_type = TYPE;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<bConst, const TYPE*, TYPE*>;
        using reference = std::conditional_t<bConst, const TYPE&, TYPE&>;

        CIterator() = default;
        reference operator*() const { return m_pNode->data; }
        pointer operator->() const { return &m_pNode->data; }
        CIterator& operator++()
        {
            m_pNode = m_pNode->pNext;
            return *this;
        }
        CIterator operator++(int)
        {
            CIterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const CIterator&) const = default;

    private:
        friend class CList;
        explicit CIterator(CNode* pNode) : m_pNode(pNode) {}
        CNode* m_pNode = nullptr;
    };
    using iterator = CIterator<false>;
    using const_iterator = CIterator<true>;

    iterator begin() { return iterator(m_pHead); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(m_pHead); }
    const_iterator end() const { return const_iterator(); }

private:
    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    int m_nCount = 0;
};
